/*
 * Places 40 by 40 boxes with colliders under the world's root, moves or removes them, and checks
 * which contact events a listener on the same node hears after each physics step. The calls come
 * in a fixed round: change the scene, run FixedStep, then take the lines with Heard, which empties
 * the list for the next round.
 */
#include <gmock/gmock.h>

#include "engine/physics/contacts_2d.h"
#include "engine/scene/node.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Writes down what its node's collider hears.
struct Listener final : Component, ContactHandler2D {
    void OnCollisionEnter2D(const Collision2D& collision) override { heard.push_back("enter " + Name(collision)); }
    void OnCollisionStay2D(const Collision2D& collision) override { heard.push_back("stay " + Name(collision)); }
    void OnCollisionExit2D(const Collision2D& collision) override { heard.push_back("exit " + Name(collision)); }
    static std::string Name(const Collision2D& collision) {
        // A collision may come without a collider, which is written as "-".
        return collision.collider ? collision.collider->Name() : "-";
    }

    std::vector<std::string> heard;
};

class Contacts : public support::EngineTest {
protected:
    Node& Box(const std::string& name, Vec2 at) {
        Node& node = world_.Root().AddChild(name, {.size_delta = {40, 40}});
        node.SetLocalPosition(at);
        node.AddComponent<Collider2D>();
        return node;
    }
    /// One physics step and no more.
    void FixedStep() {
        // Advancing the clock by exactly one fixed step is what makes the world's step run physics
        // once.
        clock_.Advance(kFixedStepSeconds);
        world_.Step();
    }
    std::vector<std::string> Heard(Listener& listener) { return std::exchange(listener.heard, {}); }
};

TEST_F(Contacts, OverlappingBoxesEnterStayAndLeaveOnBothSidesWhateverTheOrderOfTheirColliders) {
    Node& a = Box("a", {100, 100});
    Node& b = Box("b", {300, 100});
    Listener& on_a = a.AddComponent<Listener>();
    Listener& on_b = b.AddComponent<Listener>();
    FixedStep();
    EXPECT_THAT(Heard(on_a), testing::IsEmpty());

    // The boxes are now 30 apart across and 10 up, less than 40 both ways, so they overlap.
    b.SetLocalPosition({130, 110});
    FixedStep();
    EXPECT_THAT(Heard(on_a), ElementsAre("enter b"));
    EXPECT_THAT(Heard(on_b), ElementsAre("enter a"));
    FixedStep();
    FixedStep();
    // The step that began the contact gave just "enter", so two more steps give exactly two "stay"
    // lines.
    EXPECT_THAT(Heard(on_a), ElementsAre("stay b", "stay b"));
    EXPECT_THAT(Heard(on_b), ElementsAre("stay a", "stay a"));
    EXPECT_EQ(world_.Contacts().Count(), 1U);

    // Off and on within a frame, the first collider is listed after the second: the same pair, the other way round.
    a.Get<Collider2D>().SetEnabled(false);
    a.Get<Collider2D>().SetEnabled(true);
    FixedStep();
    EXPECT_THAT(Heard(on_a), ElementsAre("stay b"));
    EXPECT_THAT(Heard(on_b), ElementsAre("stay a"));

    b.SetLocalPosition({140, 100});  // edges that only touch are apart
    FixedStep();
    EXPECT_THAT(Heard(on_a), ElementsAre("exit b"));
    EXPECT_THAT(Heard(on_b), ElementsAre("exit a"));
    // An exit is told once, and the next step is silent.
    FixedStep();
    EXPECT_THAT(Heard(on_a), testing::IsEmpty());
}

TEST_F(Contacts, AColliderSwitchedOffOrDestroyedEndsItsContacts) {
    Node& a = Box("a", {100, 100});
    Node& b = Box("b", {110, 100});
    Node& c = Box("c", {90, 100});
    Listener& on_a = a.AddComponent<Listener>();
    FixedStep();
    // Both neighbours overlap the box from the same step, and the test doesn't depend on which is
    // told first.
    EXPECT_THAT(Heard(on_a), testing::UnorderedElementsAre("enter b", "enter c"));

    b.SetActive(false);
    c.Destroy();
    Step();
    FixedStep();
    // Exits are gathered over both steps above, as either may bring them.
    const std::vector<std::string> heard = Heard(on_a);
    EXPECT_THAT(heard, testing::Contains("exit b"));
    // Counts by the first word, because the name of the destroyed box need not be known any more.
    // The box switched off still has its name and is checked above.
    EXPECT_EQ(std::ranges::count_if(heard, [](const std::string& line) { return line.starts_with("exit"); }), 2);
    // The second and third boxes were 20 apart and overlapped too, so this also covers a pair
    // without a listener.
    EXPECT_EQ(world_.Contacts().Count(), 0U);
    const Collision2D gone{};
    EXPECT_EQ(gone.ToString(), "Collision2D with nothing");
}

}  // namespace
}  // namespace engine
