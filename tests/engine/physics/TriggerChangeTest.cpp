/*
 * Changes colliders between fixed steps and checks that trigger contacts and their enter and exit
 * messages follow. The random test runs a hook before each physics step: it first compares the
 * contacts left by the previous step with a simple geometric model, then makes the next changes,
 * so the order of check and shuffle matters. The table-driven test ends and restarts one known
 * contact in a different way per case. The last test covers a collider that takes the place of one
 * just disabled.
 */
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/TriggerJournal.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Contacts are tested again only for colliders that changed since the last fixed step; these tests change
// colliders in every way there is, between steps, and hold the reported contacts against the shapes.

namespace {

using physicstest::AddCollider;
using physicstest::Listen;
using physicstest::Texts;
using physicstest::TriggerLog;
using testing::ElementsAre;
using testsupport::TestWorld;

// A layer beyond the 32 the masks know: no trigger query meets a collider on it.
constexpr int kUnknownLayer = 40;

// Calls its hook at every fixed step, before the physics step.
class FixedHook : public engine::Component {
public:
    // Must be set before the first fixed step, since calling an empty std::function throws.
    std::function<void()> hook;

protected:
    void FixedUpdate() override { hook(); }
};

// Counts, per other collider's object, enters minus exits.
class ContactBalance : public engine::Component, public engine::TriggerListener {
public:
    // Keyed by object name, so names have to be unique for the counts to mean anything. A correct
    // balance is 1 while touching and 0 otherwise; a doubled enter shows as 2 and a lost exit as a
    // 1 that stays.
    std::map<std::string, int> balance;

    void OnTriggerEnter(engine::Collider& other) override { ++balance[other.sceneObject().name()]; }
    void OnTriggerExit(engine::Collider& other) override { --balance[other.sceneObject().name()]; }
};

// A box's extent along the world axes, for boxes turned about y by quarter turns.
glm::vec3 WorldHalfExtents(const engine::Collider& collider) {
    // Each half axis is rotated and made positive, and the three are summed. With half extents (1,
    // 0.5, 0.25) and a turn of 90 degrees about y, the x part lands on z and the z part on x,
    // which gives (0.25, 0.5, 1).
    const glm::quat rotation = collider.WorldRotation();
    const glm::vec3 half = collider.WorldShape().halfExtents;
    return glm::abs(rotation * glm::vec3(half.x, 0.0F, 0.0F)) +
           glm::abs(rotation * glm::vec3(0.0F, half.y, 0.0F)) +
           glm::abs(rotation * glm::vec3(0.0F, 0.0F, half.z));
}

// Signed distance to an axis-aligned box. Inside, every component of outside is negative and the
// largest is the depth below the nearest face; outside, the negative components are clamped to 0
// and the rest give the distance. For half extents of 1 around the origin, the point (0.5, 0, 0)
// gives -0.5, and (4, 5, 0) gives (3, 4, 0) and so 5.
float DistanceToBox(const glm::vec3& point, const glm::vec3& centre, const glm::vec3& half) {
    const glm::vec3 outside = glm::abs(point - centre) - half;
    const float inside = std::max({outside.x, outside.y, outside.z});
    return inside < 0.0F ? inside : glm::length(glm::max(outside, glm::vec3(0.0F)));
}

// How far apart two spheres or axis-aligned boxes are (negative: how deep they overlap, roughly).
float Gap(const engine::Collider& a, const engine::Collider& b) {
    const engine::ColliderShape shapeA = a.WorldShape();
    const engine::ColliderShape shapeB = b.WorldShape();
    const bool boxA = shapeA.kind == engine::ColliderKind::Box;
    const bool boxB = shapeB.kind == engine::ColliderKind::Box;
    if (boxA && boxB) {
        // Boxes are apart as soon as one axis separates them, so the largest component decides the
        // sign. Two boxes with half extents of 1 and centres 1.5 apart along x give (-0.5, -2,
        // -2), an overlap of 0.5. For boxes apart on two axes this is less than the true distance,
        // but the sign still holds.
        const glm::vec3 apart =
            glm::abs(a.WorldCenter() - b.WorldCenter()) - WorldHalfExtents(a) - WorldHalfExtents(b);
        return std::max({apart.x, apart.y, apart.z});
    }
    if (boxA) {
        // A sphere touches the box when its centre is nearer than its radius, so the radius comes
        // off the centre's distance.
        return DistanceToBox(b.WorldCenter(), a.WorldCenter(), WorldHalfExtents(a)) - shapeB.radius;
    }
    if (boxB) {
        return DistanceToBox(a.WorldCenter(), b.WorldCenter(), WorldHalfExtents(b)) - shapeA.radius;
    }
    return glm::distance(a.WorldCenter(), b.WorldCenter()) - shapeA.radius - shapeB.radius;
}

// Rounded box edges and GJK's tolerances decide contacts closer than this; the model leaves them open.
constexpr float kUndecided = 0.1F;

// Owns the bookkeeping for twelve colliders that it alters at random, and judges the physics world
// against them. It keeps plain pointers to objects of the test world, so that world must outlive
// it. The fixed seed makes a failing run repeat with the same changes.
class ChangingColliders {
public:
    static constexpr int kPieces = 12;

    explicit ChangingColliders(TestWorld& tw) : tw_(tw) {
        // The carriers have no colliders; they exist so that a piece can be moved through its
        // parent while its own transform is left alone.
        for (int i = 0; i < 2; ++i) {
            carriers_.push_back(&tw->CreateObject("Carrier" + std::to_string(i)));
        }
        for (int i = 0; i < kPieces; ++i) {
            pieces_.push_back(MakePiece(i));
        }
    }

    // Every pair of colliders in the world, against what their shapes and settings say now.
    void Check() {
        auto& physics = *tw_->GetSystem<engine::PhysicsWorld>();
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            // Starting at i + 1 visits each pair once, as CheckPair looks at both sides itself.
            for (std::size_t j = i + 1; j < pieces_.size(); ++j) {
                CheckPair(physics, pieces_[i], pieces_[j]);
            }
        }
        // A destroyed piece is no longer in pieces_, so the pair loop can't see it. Its name stays
        // in the balances of those it touched, and must be back at 0 there because the exit was
        // heard.
        for (const Piece& piece : pieces_) {
            for (const auto& [other, count] : piece.balance->balance) {
                if (!Find(other)) {
                    EXPECT_EQ(count, 0) << piece.object->name() << " never heard " << other << " leave";
                }
            }
        }
    }

    void Shuffle() {
        for (int i = 0; i < 3; ++i) {
            // Both draws rely on the integer range leaving out its upper end: the change runs from
            // 0 to 12 and the index stays inside pieces_. The same piece may be drawn twice, so
            // changes can pile up before one step.
            Change(rng_.Range(0, kChanges), rng_.Range(0, static_cast<int>(pieces_.size())));
        }
    }

    // Count the pairs the geometric model could decide, so the test can tell that it met plenty of
    // both kinds.
    int touchingSeen = 0;
    int apartSeen = 0;

private:
    struct Piece {
        engine::SceneObject* object = nullptr;
        engine::Collider* collider = nullptr;
        ContactBalance* balance = nullptr;
    };

    // One more than the highest change number: 0 to 11 have their own case in Change and 12 falls
    // to the default. Raise it when adding a case, or the last one is never drawn.
    static constexpr int kChanges = 13;

    // The index fixes the kind (every third is a sphere) and whether it starts as a trigger (even
    // ones do), so a replacement starts like the piece it follows. The made_ count keeps its name
    // new: the piece first made as "P4.4" may come back as "P4.12", and the old name's balance
    // isn't mixed with the new one's.
    Piece MakePiece(int index) {
        engine::SceneObject& object =
            tw_->CreateObject("P" + std::to_string(index) + "." + std::to_string(made_++));
        object.transform().SetPosition(RandomPlace());
        Piece piece;
        piece.object = &object;
        if (index % 3 == 0) {
            AddCollider<engine::SphereCollider>(object, index % 2 == 0).radius = rng_.Range(0.3F, 1.2F);
        } else {
            AddCollider<engine::BoxCollider>(object, index % 2 == 0).size = RandomSize();
        }
        piece.collider = object.GetComponent<engine::Collider>();
        piece.balance = object.AddComponent<ContactBalance>();
        return piece;
    }

    // All pieces start at y = 0 in a square 6 wide, crowded enough for many contacts.
    glm::vec3 RandomPlace() { return {rng_.Range(-3.0F, 3.0F), 0.0F, rng_.Range(-3.0F, 3.0F)}; }
    glm::vec3 RandomSize() { return {rng_.Range(0.4F, 2.2F), 1.0F, rng_.Range(0.4F, 2.2F)}; }

    const Piece* Find(const std::string& name) const {
        const auto it = std::find_if(pieces_.begin(), pieces_.end(),
                                     [&](const Piece& piece) { return piece.object->name() == name; });
        return it == pieces_.end() ? nullptr : &*it;
    }

    // Only the other collider's layer counts, not the trigger's own. A trigger on layer 40
    // therefore still meets a solid collider on layer 0, while a trigger on layer 0 doesn't meet a
    // solid one on layer 40.
    static bool MetByTriggerOf(const engine::Collider& trigger, const engine::Collider& other) {
        return trigger.isTrigger && engine::LayerMask::Everything().Contains(other.layer());
    }

    void CheckPair(engine::PhysicsWorld& physics, const Piece& a, const Piece& b) {
        const engine::Collider& x = *a.collider;
        const engine::Collider& y = *b.collider;
        const bool inWorld = x.isActiveAndEnabled() && y.isActiveAndEnabled();
        // Either side may be the trigger that finds the pair, so two triggers count if at least
        // one can meet the other.
        const bool counted = MetByTriggerOf(x, y) || MetByTriggerOf(y, x);
        const bool touching = physics.AreTouching(x, y);
        const std::string what = a.object->name() + " and " + b.object->name();
        if (!inWorld || !counted) {
            // With a collider switched off, or with no trigger able to meet the other, overlap is
            // irrelevant and no contact may remain.
            EXPECT_FALSE(touching) << what;
        } else if (const float gap = Gap(x, y); std::abs(gap) >= kUndecided) {
            EXPECT_EQ(touching, gap < 0.0F) << what << " at gap " << gap;
            ++(gap < 0.0F ? touchingSeen : apartSeen);
        }
        // Holds also for pairs too close for the model to decide: whatever AreTouching says, both
        // listeners must have heard exactly that. Indexing the map adds a 0 for a name not met
        // before.
        const int heard = touching ? 1 : 0;
        EXPECT_EQ(a.balance->balance[b.object->name()], heard) << what;
        EXPECT_EQ(b.balance->balance[a.object->name()], heard) << what;
    }

    void Change(int change, int index) {
        // Stays valid through the default case, which assigns to this element and doesn't resize
        // the vector.
        Piece& piece = pieces_[static_cast<std::size_t>(index)];
        engine::Transform& transform = piece.object->transform();
        engine::Collider& collider = *piece.collider;
        switch (change) {
        case 0:
            transform.Translate({rng_.Range(-0.4F, 0.4F), 0.0F, rng_.Range(-0.4F, 0.4F)});
            break;
        case 1:
            transform.SetPosition(RandomPlace());
            break;
        case 2:
            collider.SetEnabled(!collider.enabled());
            break;
        case 3:
            piece.object->SetActive(!piece.object->activeSelf());
            break;
        case 4:
            collider.isTrigger = !collider.isTrigger;
            break;
        case 5:
            piece.object->SetLayer(piece.object->layer() == kUnknownLayer ? 0 : kUnknownLayer);
            break;
        case 6:
            if (auto* box = dynamic_cast<engine::BoxCollider*>(&collider)) {
                box->size = RandomSize();
            } else {
                // MakePiece builds spheres and boxes only, so what isn't a box can be cast without
                // a check.
                static_cast<engine::SphereCollider&>(collider).radius = rng_.Range(0.3F, 1.2F);
            }
            break;
        case 7:
            collider.center = {rng_.Range(-0.5F, 0.5F), 0.0F, rng_.Range(-0.5F, 0.5F)};
            break;
        case 8:
            // One factor for all axes keeps a sphere a sphere, as Gap expects.
            transform.SetLocalScale(glm::vec3(rng_.Range(0.5F, 1.5F)));
            break;
        case 9:
            // Quarter turns only (0, 90, 180 or 270 degrees), because WorldHalfExtents and Gap
            // treat boxes as axis-aligned.
            transform.SetEulerAngles({0.0F, 90.0F * static_cast<float>(rng_.Range(0, 4)), 0.0F});
            break;
        case 10:
            // Moves the piece only if it is attached to this carrier at the moment; case 11 picks
            // the carrier by the same remainder.
            carriers_[static_cast<std::size_t>(index) % carriers_.size()]->transform().Translate(
                {rng_.Range(-0.5F, 0.5F), 0.0F, rng_.Range(-0.5F, 0.5F)});
            break;
        case 11:
            transform.SetParent(
                transform.parent() ? nullptr : &carriers_[static_cast<std::size_t>(index) % 2]->transform());
            break;
        default:
            // The transform and collider references above still mean the old object, so nothing
            // may use them for the new piece.
            tw_->Destroy(*piece.object);
            piece = MakePiece(index);
            break;
        }
    }

    TestWorld& tw_;
    engine::Random rng_{7};
    std::vector<engine::SceneObject*> carriers_;
    std::vector<Piece> pieces_;
    int made_ = 0;
};

// Still colliders far off, enough to make a crowded world of it.
void AddStillColliders(TestWorld& tw, int count) {
    // Rows of 20 start at x = 50, away from the pieces around the origin. The cubes are 4 wide but
    // 3 apart, so neighbours overlap, and triggers alternate with solid ones: this crowd has
    // contacts of its own.
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& still = tw->CreateObject("Still");
        still.transform().SetPosition(
            {50.0F + static_cast<float>(i % 20) * 3.0F, 0.0F, static_cast<float>(i / 20) * 3.0F});
        AddCollider<engine::BoxCollider>(still, i % 2 == 0).size = glm::vec3(4.0F);
    }
}

// The parameter is the number of still colliders added around the changing ones.
class TriggerChangesAmong : public ::testing::TestWithParam<int> {};

// A few colliders alone, and the same among many more (which the contact tests find another way).
TEST_P(TriggerChangesAmong, ContactsFollowEveryKindOfChangeBetweenSteps) {
    TestWorld tw;
    AddStillColliders(tw, GetParam());
    ChangingColliders colliders(tw);
    bool first = true;
    tw->CreateObject("Shuffler").AddComponent<FixedHook>()->hook = [&] {
        // The first call comes before any physics step, when overlapping pieces haven't been
        // reported yet, so there is nothing to compare.
        if (!first) {
            colliders.Check();
        }
        first = false;
        colliders.Shuffle();
    };
    tw.StepSeconds(0.02 * 600);
    // Enough of both to mean something.
    EXPECT_GT(colliders.touchingSeen, 500);
    // Without these two floors the run could pass while nearly every pair was skipped as undecided
    // or switched off.
    EXPECT_GT(colliders.apartSeen, 500);
}

INSTANTIATE_TEST_SUITE_P(StillColliders, TriggerChangesAmong, ::testing::Values(0, 200));

// One way to break the contact and the way to mend it. The two functions belong together: where
// both are null, the test switches trigger flags instead.
struct ChangeCase {
    const char* name;
    // Done to the box that rests inside the trigger volume.
    std::function<void(engine::SceneObject& box, engine::SceneObject& holder)> change;
    std::function<void(engine::SceneObject& box, engine::SceneObject& holder)> undo;
};

const ChangeCase kChanges[] = {
    {"moved out and back",
     [](engine::SceneObject& box, engine::SceneObject&) {
         // The box then reaches from 4.5 to 5.5, far from the volume's face at 1.2.
         box.transform().SetPosition({5.0F, 0.0F, 0.0F});
     },
     [](engine::SceneObject& box, engine::SceneObject&) {
         box.transform().SetPosition({1.5F, 0.0F, 0.0F});
     }},
    {"carried out by its parent",
     [](engine::SceneObject&, engine::SceneObject& holder) {
         // Only the parent is touched, so the change has to reach the collider through the
         // hierarchy.
         holder.transform().SetPosition({0.0F, 0.0F, 9.0F});
     },
     [](engine::SceneObject&, engine::SceneObject& holder) {
         holder.transform().SetPosition(glm::vec3(0.0F));
     }},
    {"shrunk clear without moving",
     [](engine::SceneObject& box, engine::SceneObject&) {
         // Around an unmoved centre at 1.5 the box now reaches from 1.4 to 1.6, clear of 1.2.
         box.GetComponent<engine::BoxCollider>()->size = glm::vec3(0.2F);
     },
     [](engine::SceneObject& box, engine::SceneObject&) {
         box.GetComponent<engine::BoxCollider>()->size = glm::vec3(1.0F);
     }},
    {"centre moved off",
     [](engine::SceneObject& box, engine::SceneObject&) {
         // The transform stays where it is; the shape alone moves to z from 3.5 to 4.5.
         box.GetComponent<engine::BoxCollider>()->center = {0.0F, 0.0F, 4.0F};
     },
     [](engine::SceneObject& box, engine::SceneObject&) {
         box.GetComponent<engine::BoxCollider>()->center = glm::vec3(0.0F);
     }},
    {"scaled down",
     [](engine::SceneObject& box, engine::SceneObject&) { box.transform().SetLocalScale(glm::vec3(0.2F)); },
     [](engine::SceneObject& box, engine::SceneObject&) { box.transform().SetLocalScale(glm::vec3(1.0F)); }},
    {"turned into a trigger too and back", nullptr, nullptr},
    {"moved to a layer the queries skip",
     [](engine::SceneObject& box, engine::SceneObject&) { box.SetLayer(kUnknownLayer); },
     [](engine::SceneObject& box, engine::SceneObject&) { box.SetLayer(3); }},
};

class TriggerChange : public ::testing::TestWithParam<ChangeCase> {};

// The box reaches from 1 to 2 along x, the volume from -1.2 to 1.2: a contact that only the change ends.
TEST_P(TriggerChange, EndsTheContactAndStartsItAgain) {
    // The log is compared whole after each stage, so a repeated or missing message fails as surely
    // as a wrong one.
    const ChangeCase& c = GetParam();
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& zone = tw->CreateObject("Zone");
    AddCollider<engine::BoxCollider>(zone, true).size = glm::vec3(2.4F);
    Listen(zone, log);
    engine::SceneObject& holder = tw->CreateObject("Holder");
    engine::SceneObject& box = tw->CreateObject("Box");
    box.transform().SetParent(&holder.transform());
    box.transform().SetPosition({1.5F, 0.0F, 0.0F});
    AddCollider<engine::BoxCollider>(box, false);
    tw.Step(3);
    ASSERT_THAT(Texts(log), ElementsAre("Zone enter Box"));
    tw.Step(30);
    EXPECT_EQ(log.size(), 1U) << "a resting contact is reported once";

    if (c.change) {
        c.change(box, holder);
    } else {
        // The box as a trigger still meets the zone; once the zone stops being one, only the box does.
        box.GetComponent<engine::Collider>()->isTrigger = true;
        // Both flags change before the next step, so the pair has a trigger at each physics step
        // and the contact goes on without an exit or a second enter.
        zone.GetComponent<engine::Collider>()->isTrigger = false;
        tw.Step(3);
        EXPECT_EQ(log.size(), 1U);
        // Now both are solid, and a pair without a trigger isn't a trigger contact, so it has to
        // end although nothing moved.
        box.GetComponent<engine::Collider>()->isTrigger = false;
    }
    tw.Step(3);
    ASSERT_THAT(Texts(log), ElementsAre("Zone enter Box", "Zone exit Box"));
    if (c.undo) {
        c.undo(box, holder);
    } else {
        // Making the zone a trigger again is the undo for the case that has no functions.
        zone.GetComponent<engine::Collider>()->isTrigger = true;
    }
    tw.Step(3);
    EXPECT_THAT(Texts(log), ElementsAre("Zone enter Box", "Zone exit Box", "Zone enter Box"));
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerChange, ::testing::ValuesIn(kChanges), testsupport::CaseName());

TEST(PhysicsTriggerChanges, ABodyThatArrivesWhereAnotherLeftTakesItsContact) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& zone = tw->CreateObject("Zone");
    AddCollider<engine::BoxCollider>(zone, true).size = glm::vec3(2.0F);
    Listen(zone, log);
    engine::SceneObject& first = tw->CreateObject("First");
    AddCollider<engine::SphereCollider>(first, false);
    tw.Step(3);
    // The freed body goes to the next collider, placed where the first one was.
    first.GetComponent<engine::Collider>()->SetEnabled(false);
    engine::SceneObject& second = tw->CreateObject("Second");
    AddCollider<engine::SphereCollider>(second, false);
    tw.Step(3);
    // First must be heard leaving before Second arrives, though both sit at the same place.
    EXPECT_THAT(Texts(log), ElementsAre("Zone enter First", "Zone exit First", "Zone enter Second"));
    EXPECT_TRUE(tw->GetSystem<engine::PhysicsWorld>()->AreTouching(*zone.GetComponent<engine::Collider>(),
                                                                   *second.GetComponent<engine::Collider>()));
}

} // namespace
