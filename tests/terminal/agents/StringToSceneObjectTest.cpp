/*
 * Checks a list of name and object pairs that shows one prop at a time. The fixture fills the list
 * with a duplicate name and an entry without an object, because the two operations treat
 * duplicates differently: activation ends with the last match visible, while lookup and
 * replacement use the first.
 */
#include "terminal/agents/StringToSceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

class StringToSceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& holder = tw->CreateObject("Visitor");
        props = holder.AddComponent<StringToSceneObject>();
        cup = &tw->CreateObject("Cup");
        mug = &tw->CreateObject("Mug");
        phone = &tw->CreateObject("Phone");
        // Drink appears at positions 0 and 3, so the cup is what a lookup finds and the mug is
        // what activation leaves visible.
        props->stringToSceneObjects = {
            {{}, "Drink", cup}, {{}, "Empty", nullptr}, {{}, "Phone", phone}, {{}, "Drink", mug}};
    }

    TestWorld tw;
    StringToSceneObject* props = nullptr;
    engine::SceneObject* cup = nullptr;
    engine::SceneObject* mug = nullptr;
    engine::SceneObject* phone = nullptr;
};

TEST_F(StringToSceneObjectTest, ActivateShowsOnlyTheLastEntryOfTheName) {
    props->Activate("Drink");
    EXPECT_FALSE(cup->activeSelf());
    EXPECT_TRUE(mug->activeSelf());
    EXPECT_FALSE(phone->activeSelf());

    props->Activate("Phone");
    EXPECT_FALSE(mug->activeSelf());
    EXPECT_TRUE(phone->activeSelf());
}

TEST_F(StringToSceneObjectTest, ANameWithoutAnEntryOrWithoutAnObjectLeavesEveryPropHidden) {
    for (const char* name : {"Umbrella", "Empty"}) {
        // Showing the phone first gives the next call something to hide; otherwise the phone could
        // be hidden merely because nothing had shown it.
        props->Activate("Phone");
        props->Activate(name);
        EXPECT_FALSE(cup->activeSelf()) << name;
        EXPECT_FALSE(mug->activeSelf()) << name;
        EXPECT_FALSE(phone->activeSelf()) << name;
    }
}

TEST_F(StringToSceneObjectTest, LooksUpTheFirstEntryAndReplacesOrAppends) {
    EXPECT_EQ(props->GetSceneObject("Drink"), cup);
    EXPECT_EQ(props->GetSceneObject("Umbrella"), nullptr);

    // The phone now stands in entries 0 and 2, and the list keeps its four entries. An unknown
    // name below is appended as the fifth, at index 4.
    props->SetSceneObject("Drink", phone);
    EXPECT_EQ(props->GetSceneObject("Drink"), phone);
    EXPECT_EQ(props->stringToSceneObjects.size(), 4U);
    EXPECT_EQ(props->stringToSceneObjects[3].SceneObject.Get(), mug) << "only the first entry is replaced";

    props->SetSceneObject("Umbrella", cup);
    ASSERT_EQ(props->stringToSceneObjects.size(), 5U);
    EXPECT_EQ(props->stringToSceneObjects[4].String, "Umbrella");

    props->DeActivateAll();
    EXPECT_FALSE(cup->activeSelf());
    EXPECT_FALSE(phone->activeSelf());
}

} // namespace
