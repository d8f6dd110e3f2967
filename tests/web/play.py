# SPDX-License-Identifier: MIT
"""The game's roads, played in the page with one finger: from the main scene to a game, a shopping
game to its win screen, a fruit slice round to its end."""

import time

from cdp import ChromiumError
from game_page import GamePage

CAROUSEL = "Canvas/Games/Viewport/ScrollView/Content/"
CATEGORIES = ("Fruits", "Vegetables", "Drinks", "Toys", "Clothes")


REWARD_BUTTON = "Canvas/DailyReward/AnimationHolder/Body/ButtonCollect"
# The rate prompt of every third start, for the grown-ups: a child's finger leaves it with "No thanks".
RATE_NO_THANKS = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks"


def collect_daily_reward(page: GamePage):
    """The present of the day opens over the main scene a moment after it starts: take it."""
    button = REWARD_BUTTON
    deadline = time.monotonic() + 4
    while time.monotonic() < deadline and not page.shown(button):
        time.sleep(0.2)
        page.read()
    if page.shown(button):
        page.tap(button, settle=2.5)


def open_game(page: GamePage, entry: str, scene: str):
    """Steps the carousel until the game's card is in the middle, then taps its play button."""
    page.wait_for_scene("MainScene")
    collect_daily_reward(page)
    card = CAROUSEL + entry + "/Card"
    viewport = page.at("Canvas/Games/Viewport/ScrollView")["screenRect"]
    middle = viewport[0] + viewport[2] / 2
    for _ in range(12):
        covering = next((b for b in (REWARD_BUTTON, RATE_NO_THANKS) if page.shown(b)), None)
        if covering:  # the present came late, or the rate prompt came, over the carousel
            page.tap(covering, settle=2.5)
            continue
        rect = page.at(card).get("screenRect")
        if rect and abs(rect[0] + rect[2] / 2 - middle) < 20:
            break
        left = not rect or rect[0] + rect[2] / 2 < middle
        page.tap("Canvas/Games/Button" + ("Backward" if left else "Forward"), settle=1.0)
    else:
        popups = [o["name"] for o in page.at("Canvas/PopUps").get("children", []) if o.get("activeInHierarchy")]
        raise ChromiumError("the carousel did not bring %s to the middle (open popups: %s)" % (entry, popups))
    page.tap(card + "/ButtonPlay", settle=0.5)
    page.wait_for_scene(scene)
    time.sleep(1.2)
    page.read()


# --- shopping ---------------------------------------------------------------------------------
def _row(page, tag):
    row = "Canvas/List/Row" + tag
    label = page.at(row + "/Count")["text"]
    if not label.startswith("x "):
        raise ChromiumError("the list's row %s reads %r" % (tag, label))
    return page.at(row + "/Picture")["sprite"], int(label[2:])


def _item_in_slot(page, slot):
    found = None
    for child in page.at(slot).get("children", []):
        if "ItemDragShopping" in child.get("components", []):
            found = child["path"]
    if not found:
        raise ChromiumError('"%s" holds no shop item' % slot)
    return found


def _floor(page):
    """Where a finger scrolls the store: the floor, clear of the cart and the list."""
    return page.height - 60 / page.scale


def _scroll_store(page, on, settle):
    """A swipe along the floor: a shelf on towards the till, or back."""
    page.drag((850, _floor(page)), (550 if on else 1150, _floor(page)), seconds=0.5, settle=settle)


def _bring_into_view(page, slot):
    for _ in range(12):
        item = _item_in_slot(page, slot)
        x, _ = page.centre(item)
        if page.width * 0.26 <= x <= page.width * 0.92:
            return item
        _scroll_store(page, x > page.width * 0.92, settle=1.8)
    raise ChromiumError('could not scroll "%s" into view' % slot)


def play_shopping(page: GamePage):
    tutorial = "Canvas/PopUps/PopUpTutorial"
    if page.shown(tutorial + "/AnimationHolder/Body/ButtonsHolder/ButtonClose"):
        page.tap(tutorial + "/AnimationHolder/Body/ButtonsHolder/ButtonClose", settle=1.5)
    for tag in CATEGORIES:
        article, count = _row(page, tag)
        for left in range(count - 1, -1, -1):
            item = _bring_into_view(page, "Canvas/StoreScroll/Content/Shelf%s/%s" % (tag, article))
            page.drag(page.centre(item), page.centre("Canvas/Basket"), seconds=0.8, settle=2.5)
            if _row(page, tag)[1] != left:
                raise ChromiumError("%s %s: the list still counts %d" % (tag, article, _row(page, tag)[1]))
    for _ in range(20):
        if page.at("Canvas/CashRegister/Drawer")["state"] != "Closed":
            break
        _scroll_store(page, True, settle=1.5)
    else:
        raise ChromiumError("the cash register's drawer did not open")
    page.tap("Canvas/CashRegister/Drawer/Wallet", settle=0.5)
    text = "Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText"
    page.wait_until(lambda: page.shown(text), timeout=15, what="the win screen")
    return page.at(text)["text"]


# --- fruit slice --------------------------------------------------------------------------------
DIALOG = "Canvas/PopUps/PopUpDialog"


def _thrown(page, tag):
    return [o for o in page.dump["objects"] if o.get("tag") == tag and o.get("activeInHierarchy") and o.get("screenRect")]


def start_fruit_slice(page: GamePage):
    """The tutorial's play button the first time, a tap on the prompt after that."""
    page.wait_until(lambda: page.active("Canvas/PopUps/PopUpTutorial") or page.active("Canvas/PopUps/TapScreenToStart"),
                    timeout=10, what="the fruit slice game's tutorial or prompt")
    if page.active("Canvas/PopUps/PopUpTutorial"):
        page.tap_at(page.width / 2, page.height - 100 / page.scale, settle=1.0)
    if page.active("Canvas/PopUps/TapScreenToStart"):
        page.tap_at(page.width / 2, page.height / 2, settle=1.0)


def play_fruit_slice(page: GamePage, seconds=75):
    """Swipes across fruit that has no bomb near it until the round ends; returns the ending's text."""
    start_fruit_slice(page)
    deadline = time.monotonic() + seconds
    swipes = 0
    while time.monotonic() < deadline:
        page.read()
        if page.shown("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText"):
            return page.at("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText")["text"], swipes
        if page.shown(DIALOG + "/AnimationHolder/Body/HeaderHolder/TextHeader"):
            return page.at(DIALOG + "/AnimationHolder/Body/HeaderHolder/TextHeader")["text"], swipes
        bombs = [page.centre(b["path"]) for b in _thrown(page, "Bomb")]
        for fruit in _thrown(page, "Fruits"):
            x, y = page.centre(fruit["path"])
            if not (60 < x < page.width - 60 and 80 < y < page.height - 40):
                continue
            if any(abs(bx - x) < 240 and abs(by - y) < 320 for bx, by in bombs):
                continue
            page.drag((x - 30, y - 45), (x + 30, y + 45), seconds=0.06, settle=0)
            swipes += 1
            break
        time.sleep(0.05)
    raise ChromiumError("the fruit slice round did not end in %d seconds" % seconds)
