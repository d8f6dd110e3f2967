// SPDX-License-Identifier: MIT
#include "art/ArtParts.h"
#include "engine/render/EmojiFont.h"

// The things of the game as colour emoji, by the lower-case snake names scenes use. Several names
// may share a glyph.

namespace md {
namespace {

// Gives the engine a fixed table of names and the Unicode code points they stand for, so that a
// picture can be asked for by a readable name instead of a number. The table is constant data,
// private to its file; RegisterEmojiNames walks it once from top to bottom and passes each pair to
// RegisterEmoji. No glyph is loaded or drawn on the way. RegisterGameArt makes that call between
// the palette and the props. To add an emoji, add a row to the table: the loop needs no change.
struct Emoji {
    // A view, not a copy: it points at the characters of a string literal, which last as long as
    // the program, so the table owns no memory. A name put together at run time would not do here,
    // because the view would dangle once its string was gone. The spelling is the key as written,
    // so changing one breaks whatever still asks for the old name.
    std::string_view name;
    // Wide enough for any Unicode code point: the apple's 0x1F34E is above 0xFFFF and would not
    // fit in 16 bits, while the coffee's 0x2615 would. It holds exactly one code point, so an
    // emoji made of a sequence, such as a flag or a family joined from several people, cannot be a
    // row. There is no room for a variation selector either, which matters for characters like
    // 0x2764 that Unicode shows as plain text by default.
    char32_t codepoint;
};

// The array's length comes from its rows, so there is no count to keep in step. Each row is filled
// in field order, name first and code point second. The order of rows and the group headings serve
// only the reader, since every row is registered on its own. Two names for one glyph are two full
// rows: "canned_food" under food and "can" under trash both give 0x1F96B, and "purse" and "wallet"
// both give 0x1F45B. Names should differ from each other, and nothing here checks that they do, so
// search the whole table before adding one.
constexpr Emoji kEmoji[] = {
    // fruit
    {"apple", 0x1F34E}, {"green_apple", 0x1F34F}, {"banana", 0x1F34C}, {"orange", 0x1F34A}, {"pear", 0x1F350},
    {"grapes", 0x1F347}, {"watermelon", 0x1F349}, {"melon", 0x1F348}, {"strawberry", 0x1F353},
    {"pineapple", 0x1F34D}, {"cherries", 0x1F352}, {"lemon", 0x1F34B}, {"peach", 0x1F351}, {"kiwi", 0x1F95D},
    {"coconut", 0x1F965}, {"mango", 0x1F96D}, {"blueberries", 0x1FAD0}, {"avocado", 0x1F951}, {"olive", 0x1FAD2},
    // vegetables
    {"carrot", 0x1F955}, {"broccoli", 0x1F966}, {"tomato", 0x1F345}, {"corn", 0x1F33D}, {"eggplant", 0x1F346},
    {"potato", 0x1F954}, {"cucumber", 0x1F952}, {"bell_pepper", 0x1FAD1}, {"hot_pepper", 0x1F336},
    {"onion", 0x1F9C5}, {"garlic", 0x1F9C4}, {"mushroom", 0x1F344}, {"lettuce", 0x1F96C}, {"pea_pod", 0x1FADB},
    {"ginger", 0x1FADA}, {"beans", 0x1FAD8}, {"chestnut", 0x1F330},
    // food
    {"bread", 0x1F35E}, {"croissant", 0x1F950}, {"baguette", 0x1F956}, {"pretzel", 0x1F968}, {"cheese", 0x1F9C0},
    {"egg", 0x1F95A}, {"pancakes", 0x1F95E}, {"pizza", 0x1F355}, {"hamburger", 0x1F354}, {"fries", 0x1F35F},
    {"hot_dog", 0x1F32D}, {"sandwich", 0x1F96A}, {"taco", 0x1F32E}, {"popcorn", 0x1F37F}, {"rice", 0x1F35A},
    {"spaghetti", 0x1F35D}, {"meat", 0x1F356}, {"poultry_leg", 0x1F357}, {"fish", 0x1F41F}, {"shrimp", 0x1F990},
    {"peanut", 0x1F95C}, {"honey", 0x1F36F}, {"salt", 0x1F9C2}, {"butter", 0x1F9C8}, {"canned_food", 0x1F96B},
    {"bone", 0x1F9B4}, {"bamboo", 0x1F38D}, {"herb", 0x1F33F}, {"rice_sheaf", 0x1F33E},
    // sweets
    {"cookie", 0x1F36A}, {"cake", 0x1F370}, {"birthday_cake", 0x1F382}, {"cupcake", 0x1F9C1}, {"candy", 0x1F36C},
    {"lollipop", 0x1F36D}, {"doughnut", 0x1F369}, {"chocolate", 0x1F36B}, {"ice_cream", 0x1F366},
    {"custard", 0x1F36E}, {"pie", 0x1F967},
    // drinks
    {"milk", 0x1F95B}, {"juice_box", 0x1F9C3}, {"soda_cup", 0x1F964}, {"tea", 0x1F375}, {"coffee", 0x2615},
    {"water_bottle", 0x1F9F4}, {"baby_bottle", 0x1F37C}, {"bubble_tea", 0x1F9CB}, {"tropical_drink", 0x1F379},
    {"mate", 0x1F9C9}, {"bottle", 0x1F37E}, {"teapot", 0x1FAD6}, {"jar", 0x1FAD9},
    // toys and play
    {"teddy_bear", 0x1F9F8}, {"ball", 0x26BD}, {"basketball", 0x1F3C0}, {"tennis_ball", 0x1F3BE},
    {"volleyball", 0x1F3D0}, {"kite", 0x1FA81}, {"yo_yo", 0x1FA80}, {"robot", 0x1F916}, {"nesting_doll", 0x1FA86},
    {"toy_car", 0x1F697}, {"race_car", 0x1F3CE}, {"puzzle_piece", 0x1F9E9}, {"balloon", 0x1F388},
    {"game_die", 0x1F3B2}, {"rocket", 0x1F680}, {"drum", 0x1F941}, {"guitar", 0x1F3B8}, {"trumpet", 0x1F3BA},
    {"crayon", 0x1F58D}, {"paint_palette", 0x1F3A8}, {"skateboard", 0x1F6F9}, {"pinata", 0x1FA85},
    {"locomotive", 0x1F682}, {"airplane", 0x2708}, {"sailboat", 0x26F5}, {"magic_wand", 0x1FA84},
    // clothes
    {"t_shirt", 0x1F455}, {"dress", 0x1F457}, {"socks", 0x1F9E6}, {"cap", 0x1F9E2}, {"jeans", 0x1F456},
    {"scarf", 0x1F9E3}, {"gloves", 0x1F9E4}, {"sneaker", 0x1F45F}, {"coat", 0x1F9E5}, {"hat", 0x1F452},
    {"top_hat", 0x1F3A9}, {"shorts", 0x1FA73}, {"boot", 0x1F462}, {"sandal", 0x1F461}, {"shoe", 0x1F45E},
    {"swimsuit", 0x1FA71}, {"kimono", 0x1F458}, {"glasses", 0x1F453}, {"sunglasses", 0x1F576},
    {"backpack", 0x1F392}, {"handbag", 0x1F45C}, {"necktie", 0x1F454}, {"lab_coat", 0x1F97C},
    {"ballet_shoes", 0x1FA70}, {"diamond_ring", 0x1F48D},
    // lab and potions
    {"test_tube", 0x1F9EA}, {"alembic", 0x2697}, {"crystal_ball", 0x1F52E}, {"petri_dish", 0x1F9EB},
    {"dna", 0x1F9EC}, {"magnet", 0x1F9F2}, {"microscope", 0x1F52C},
    // cleaning
    {"broom", 0x1F9F9}, {"sponge", 0x1F9FD}, {"soap", 0x1F9FC}, {"bucket", 0x1FAA3}, {"bubbles", 0x1FAE7},
    {"plunger", 0x1FAA0}, {"toilet_paper", 0x1F9FB}, {"toothbrush", 0x1FAA5}, {"shower", 0x1F6BF},
    {"bathtub", 0x1F6C1}, {"feather", 0x1FAB6},
    // trash
    {"wastebasket", 0x1F5D1}, {"can", 0x1F96B}, {"newspaper", 0x1F4F0}, {"rolled_newspaper", 0x1F5DE},
    {"paper", 0x1F4C4}, {"litter_sign", 0x1F6AE}, {"wilted_flower", 0x1F940},
    // animals
    {"dog", 0x1F436}, {"cat", 0x1F431}, {"rabbit", 0x1F430}, {"panda", 0x1F43C}, {"monkey", 0x1F435},
    {"penguin", 0x1F427}, {"bear", 0x1F43B}, {"lion", 0x1F981}, {"cow", 0x1F42E}, {"pig", 0x1F437},
    {"mouse", 0x1F42D}, {"frog", 0x1F438}, {"chick", 0x1F425}, {"fox", 0x1F98A}, {"koala", 0x1F428},
    {"tiger", 0x1F42F}, {"hamster", 0x1F439}, {"horse", 0x1F434}, {"unicorn", 0x1F984}, {"elephant", 0x1F418},
    {"giraffe", 0x1F992}, {"zebra", 0x1F993}, {"owl", 0x1F989}, {"duck", 0x1F986}, {"turtle", 0x1F422},
    {"hedgehog", 0x1F994}, {"squirrel", 0x1F43F}, {"sheep", 0x1F411}, {"chicken", 0x1F414}, {"bird", 0x1F426},
    {"parrot", 0x1F99C}, {"butterfly", 0x1F98B}, {"snail", 0x1F40C}, {"ladybug", 0x1F41E}, {"bee", 0x1F41D},
    {"bug", 0x1F41B}, {"worm", 0x1FAB1}, {"dolphin", 0x1F42C}, {"whale", 0x1F433}, {"octopus", 0x1F419},
    {"dinosaur", 0x1F996}, {"sauropod", 0x1F995}, {"sloth", 0x1F9A5}, {"beaver", 0x1F9AB},
    // game things
    {"bomb", 0x1F4A3}, {"collision", 0x1F4A5}, {"coin", 0x1FA99}, {"star", 0x2B50}, {"glowing_star", 0x1F31F},
    {"sparkles", 0x2728}, {"dizzy", 0x1F4AB}, {"droplets", 0x1F4A6}, {"droplet", 0x1F4A7}, {"fire", 0x1F525},
    {"basket", 0x1F9FA}, {"purse", 0x1F45B}, {"wallet", 0x1F45B}, {"credit_card", 0x1F4B3},
    {"money_bag", 0x1F4B0}, {"banknote", 0x1F4B5}, {"shopping_cart", 0x1F6D2}, {"shopping_bags", 0x1F6CD},
    {"convenience_store", 0x1F3EA}, {"department_store", 0x1F3EC}, {"pointing_hand", 0x1F446},
    {"thumbs_up", 0x1F44D}, {"clapping_hands", 0x1F44F}, {"waving_hand", 0x1F44B}, {"stopwatch", 0x23F1},
    {"alarm_clock", 0x23F0}, {"hourglass", 0x23F3}, {"gift", 0x1F381}, {"trophy", 0x1F3C6}, {"medal", 0x1F3C5},
    {"crown", 0x1F451}, {"gear", 0x2699}, {"heart", 0x2764}, {"sparkling_heart", 0x1F496}, {"speaker_on", 0x1F50A},
    {"speaker_off", 0x1F507}, {"musical_note", 0x1F3B5}, {"bell", 0x1F514}, {"house", 0x1F3E0},
    {"play_button", 0x25B6}, {"pause_button", 0x23F8}, {"lock", 0x1F512}, {"unlock", 0x1F513}, {"key", 0x1F511},
    {"party_popper", 0x1F389}, {"confetti_ball", 0x1F38A}, {"check_mark", 0x2705}, {"cross_mark", 0x274C},
    {"question_mark", 0x2753}, {"exclamation_mark", 0x2757}, {"magnifying_glass", 0x1F50D},
    {"light_bulb", 0x1F4A1}, {"zzz", 0x1F4A4}, {"knife", 0x1F52A}, {"fork_and_knife", 0x1F374},
    {"spoon", 0x1F944}, {"bowl", 0x1F963}, {"frying_pan", 0x1F373},
    // people and faces
    {"boy", 0x1F466}, {"girl", 0x1F467}, {"woman", 0x1F469}, {"man", 0x1F468}, {"baby", 0x1F476},
    {"smiling_face", 0x1F60A}, {"grinning_face", 0x1F600}, {"yummy_face", 0x1F60B}, {"heart_eyes", 0x1F60D},
    {"star_struck", 0x1F929}, {"party_face", 0x1F973}, {"crying_face", 0x1F622}, {"thinking_face", 0x1F914},
    // nature
    {"sun", 0x2600}, {"sun_face", 0x1F31E}, {"cloud", 0x2601}, {"rainbow", 0x1F308}, {"tree", 0x1F333},
    {"evergreen", 0x1F332}, {"palm_tree", 0x1F334}, {"cactus", 0x1F335}, {"flower", 0x1F33C}, {"tulip", 0x1F337},
    {"sunflower", 0x1F33B}, {"rose", 0x1F339}, {"cherry_blossom", 0x1F338}, {"hibiscus", 0x1F33A},
    {"leaf", 0x1F343}, {"maple_leaf", 0x1F341}, {"four_leaf_clover", 0x1F340}, {"seedling", 0x1F331},
    {"snowflake", 0x2744}, {"moon", 0x1F319}, {"umbrella", 0x2614}, {"lightning", 0x26A1}, {"snowman", 0x26C4},
};

}  // namespace

// Has no guard of its own against running twice: the flag in RegisterGameArt sees to that, so call
// it through there. It must run before a scene looks up an emoji by name, and it does not depend
// on the palette, props or sounds registered around it.
void RegisterEmojiNames() {
    // The reference avoids copying each row; the name goes on as a view of the literal, so it
    // stays valid after the loop.
    for (const Emoji& e : kEmoji) RegisterEmoji(e.name, e.codepoint);
}

}  // namespace md
