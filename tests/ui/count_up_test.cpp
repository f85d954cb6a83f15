// Numbers that count up when drawn, so the player sees coins arrive.
#include "ui_fixture.h"

namespace vt::test {

// The clock is passed in by hand, so no frames need to run. A count starts at the first draw after
// the change: the draw at 11.0 still gives 0, although the one before it was at 10.7. By 10.7 the
// 0.6 seconds begun at 10.0 are over.
TEST_F(UiTest, ANumberCountsFromWhatWasShownToItsNewValue) {
  Text& t = widget("Coins", {0, 0, 0}, {200, 50, 0}).addComponent<Text>();
  t.countUp = true;
  t.countSeconds = 0.6f;
  t.setText("100");
  EXPECT_EQ(t.shownText(10.0), "100") << "the first value is shown as it is";
  t.setText("200");
  EXPECT_EQ(t.shownText(10.0), "100");
  std::string mid = t.shownText(10.3);
  EXPECT_GT(std::stoi(mid), 100);
  EXPECT_LT(std::stoi(mid), 200);
  EXPECT_EQ(t.shownText(10.7), "200");
  t.countFrom(0);
  t.setText("60");
  EXPECT_EQ(t.shownText(11.0), "0") << "a payment counts from the balance before it";
  EXPECT_EQ(t.shownText(12.0), "60");
  t.setText("Sold out");
  EXPECT_EQ(t.shownText(12.0), "Sold out") << "a text that is not a number is shown as it is";
  t.countUp = false;
  t.setText("75");
  EXPECT_EQ(t.shownText(12.0), "75");
}

}  // namespace vt::test
