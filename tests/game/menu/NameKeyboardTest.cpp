// The name keys a pad types with: what each key does to the field.
#include "game/menu/NameKeyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

TEST(NameKeyboard, EachKeyEditsTheFieldWithinItsLimitAndDoneSavesTheName) {
  const struct {
    const char* name;
    std::string start;
    std::function<void(NameKeyboard&)> keys;
    std::string expected;
  } cases[] = {
      {"a capital first, then small, then a capital after a space", "",
       [](NameKeyboard& k) {
         for (const char* l : {"A", "N", "A", " ", "B"}) k.Type(l);
       },
       "Ana B"},
      {"the case key flips it", "", [](NameKeyboard& k) {
         k.Type("A");
         k.ToggleCase();
         k.Type("B");
       },
       "AB"},
      {"delete takes a whole character, even one of two bytes", "Zo\xC3\xAB",
       [](NameKeyboard& k) { k.Erase(); }, "Zo"},
      {"an emptied field asks for a capital again", "Jo",
       [](NameKeyboard& k) {
         k.Erase();
         k.Erase();
         k.Erase();  // nothing left: nothing happens
         k.Type("m");
       },
       "M"},
      {"never past the field's limit", "", [](NameKeyboard& k) {
         for (int i = 0; i < 20; ++i) k.Type("X");
       },
       "Xxxxxxxxxxxxxxxx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::MenuWorld w(test::Record(0, 0));
    Menu& m = w.menu();
    NameKeyboard* keys = w.Find("MenuCanvas/NameKeyboard")->GetComponent<NameKeyboard>();
    ASSERT_NE(keys, nullptr);
    m.OpenProfile(true);
    m.nameInput->SetText(c.start);
    keys->Open(*m.nameInput);
    EXPECT_TRUE(keys->IsOpen());
    c.keys(*keys);
    EXPECT_EQ(m.nameInput->GetText(), c.expected);
    keys->Done();
    EXPECT_FALSE(keys->IsOpen());
    EXPECT_EQ(w.Stored().playerName, c.expected);
  }
}

// The card closed under the keys (a pointer on its close control): the keys go with it, and the name
// typed so far is kept.
TEST(NameKeyboard, ClosingTheCardUnderTheKeysEndsTheEdit) {
  test::MenuWorld w(test::Record(0, 0));
  Menu& m = w.menu();
  NameKeyboard* keys = w.Find("MenuCanvas/NameKeyboard")->GetComponent<NameKeyboard>();
  m.OpenProfile(true);
  m.nameInput->SetText("");
  keys->Open(*m.nameInput);
  keys->Type("Q");
  w.Step();
  EXPECT_TRUE(keys->IsOpen());
  w.Tap("MenuCanvas/ProfilePopUp/Panel/CloseButton");
  w.Step();
  EXPECT_FALSE(keys->IsOpen());
  EXPECT_EQ(w.Stored().playerName, "Q");
}

}  // namespace
}  // namespace romp
