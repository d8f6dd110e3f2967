// SPDX-License-Identifier: MIT
#include "engine/physics/TriggerContacts.h"

#include <box2d/box2d.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DAccess.h"
#include "engine/physics/Collider2D.h"

namespace md {
namespace {

// Remembers which trigger pairs overlapped and tells the components on both sides when that
// changes. Update gathers the present overlaps, brings pairs_ in line with them, and only then
// makes the calls, exits before enters. The hooks run game code, which can remove colliders and so
// erase pairs through End; for that reason no iterator into pairs_ is used after a call.
enum class Call { Enter, Exit };

void CallHooks(Call call, Collider2D& self, Collider2D& other) {
    SceneObject& object = self.gameObject();
    if (object.destroyed()) return;
    SceneObject::Components components = object.components();
    for (auto& c : components) {
        // Checked for each component in turn, because the hook of an earlier one may have
        // destroyed it.
        if (c->destroyed()) continue;
        if (call == Call::Enter)
            Engine::SafeCall(c.get(), "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
        else
            Engine::SafeCall(c.get(), "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
    }
}

void Deliver(Call call, const TriggerContacts::Pair& pair) {
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    // If either collider is gone, the remaining side gets no call either.
    if (!a || !b) return;
    CallHooks(call, *a, *b);
    CallHooks(call, *b, *a);
}

// Both orders give one key: ids 7 and 3 make {3, 7} either way. Two overlapping triggers, which
// find each other, thus count as one pair.
std::pair<int, int> KeyOf(const Collider2D& x, const Collider2D& y) {
    return x.instanceId() < y.instanceId() ? std::pair{x.instanceId(), y.instanceId()}
                                           : std::pair{y.instanceId(), x.instanceId()};
}

// Every overlapping pair with a trigger in it, in key order.
std::map<std::pair<int, int>, std::pair<Collider2D*, Collider2D*>> FindOverlaps(b2World& world) {
    std::map<std::pair<int, int>, std::pair<Collider2D*, Collider2D*>> found;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* trigger = body->GetFixtureList(); trigger; trigger = trigger->GetNext()) {
            if (!trigger->IsSensor()) continue;
            Collider2D* self = ColliderOf(trigger);
            // The bounding box only yields candidates; b2TestOverlap below decides on the real
            // shapes.
            QueryFixtures(world, trigger->GetAABB(0), [&](b2Fixture* other) {
                if (other->GetBody() == body) return true;  // one object's colliders never meet
                Collider2D* them = ColliderOf(other);
                auto key = KeyOf(*self, *them);
                // A collider may have several fixtures; one overlapping pair of them is enough.
                if (found.count(key)) return true;
                if (b2TestOverlap(trigger->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                                  other->GetBody()->GetTransform())) {
                    found[key] = self->instanceId() < them->instanceId() ? std::pair{self, them} : std::pair{them, self};
                }
                return true;
            });
        }
    }
    return found;
}

}  // namespace

void TriggerContacts::Update(b2World& world) {
    auto now = FindOverlaps(world);
    std::vector<Pair> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        // An exit is owed only for a pair whose enter calls were made.
        if (it->second.entered) exits.push_back(it->second);
        it = pairs_.erase(it);
    }
    std::vector<Key> enters;
    for (auto& [key, colliders] : now) {
        if (pairs_.count(key)) continue;
        // New pairs are stored before any call goes out, so End can find and drop them if a hook
        // removes a collider.
        pairs_[key] = Pair{Ref<Collider2D>(colliders.first), Ref<Collider2D>(colliders.second), false};
        enters.push_back(key);
    }
    DeliverExits(exits);
    // A call may end a pair that is still waiting for its enter calls: then it never enters.
    for (const Key& key : enters) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        // Set before the calls: if an enter hook removes one of the colliders, End then returns
        // the pair and its exit goes out.
        it->second.entered = true;
        // A copy, since a hook may erase the map entry while Deliver is still at work.
        Pair pair = it->second;
        Deliver(Call::Enter, pair);
    }
}

std::vector<TriggerContacts::Pair> TriggerContacts::End(const Collider2D& collider) {
    std::vector<Pair> ended;
    const int id = collider.instanceId();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // Keys are sorted by id, so the collider may stand on either side and the whole map is
        // searched.
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        if (it->second.entered) ended.push_back(it->second);
        it = pairs_.erase(it);
    }
    return ended;
}

void TriggerContacts::DeliverExits(const std::vector<Pair>& ended) {
    for (const Pair& pair : ended) Deliver(Call::Exit, pair);
}

}  // namespace md
