/*
 * Checks how one hand's score board is written to the record file and read back. The key spellings
 * are tested on their own; the other tests share a fixture that fills the score window's list
 * boxes, or writes single keys straight into the file, and then loads the hand. Board and file are
 * both global state that a step changes, so a test that saves a board puts other content on it
 * before loading; only values that came from the file can then pass.
 */
#include "windows/handrecord.h"

#include "table/gifresource.h"
#include "table/inifile.h"
#include "tests/support/resultfixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace dorv;
using Lines = std::vector<std::string>;

TEST(HandRecordKeys, AsTheFileSpellsThem) {
  EXPECT_EQ(HandRecordSection(12), "juNum:12");
  EXPECT_EQ(HandRecordSection(0), "juNum:0");
  EXPECT_EQ(NameKey(0), "name( 0 )");
  EXPECT_EQ(AvatarKey(3), "PicIndex( 3 )");
  EXPECT_EQ(CountKey(7), "count( 7 )");
  EXPECT_EQ(LineKey(2, 11), "count( 2 )( 11 )");
  EXPECT_EQ(ColourKey(1), "count( 1 ) ForeColor");
}

class HandRecord : public test::ResultTable {
protected:
  static void Fill(int list, const Lines &lines) {
    platform::ListBox &l = ScoreWindow().State[list];
    l.Clear();
    for (const std::string &line : lines)
      l.AddItem(line);
  }
  // Bypasses SaveHandRecord, so a test can store counts, pictures and colours of its own choosing,
  // damaged ones included.
  static void Write(int hand, const std::string &key, const std::string &value) {
    classIniFile file;
    file.INIFileName(HandRecordPath());
    file.WriteIniKey(HandRecordSection(hand), key, value);
  }
  // The count key is written along with the lines because the load goes by the count, not by the
  // line keys it finds.
  static void WriteList(int hand, int list, const Lines &lines) {
    Write(hand, CountKey(list), std::to_string(lines.size()));
    for (size_t k = 0; k < lines.size(); ++k)
      Write(hand, LineKey(list, int(k)), lines[k]);
  }
};

TEST_F(HandRecord, BlanksDoNotSurviveTheFile) {
  SeatProfile[1].Nickname = "  Bob ";
  Fill(0, {" 庄家   ×2", "    ", "", "总分：200金币"});
  Fill(5, {"最终分：-200金币"});
  ScoreWindow().State[2].SetForeColor(255);
  SaveHandRecord(12);

  QFile file(QString::fromStdString(HandRecordPath()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("[juNum:12]"));
  // The file holds GBK bytes, so the expected text is converted before the search.
  EXPECT_TRUE(bytes.contains(platform::ToGbk("name( 0 )=玩家A").c_str()));
  EXPECT_TRUE(bytes.contains("count( 2 ) ForeColor=255"));
  EXPECT_TRUE(bytes.contains("count( 3 ) ForeColor="));
  EXPECT_FALSE(bytes.contains("count( 4 ) ForeColor")) << "the colours of the first four lists only";

  // Every list gets other text before the load. List 1 was saved empty, so it has to come back
  // empty rather than keep this line.
  for (int j = 0; j < 8; ++j)
    Fill(j, {"stale"});
  ScoreWindow().State[2].SetForeColor(0);
  LoadHandRecord(12);
  // Leading blanks are lost while the three inner ones stay; the line of four blanks and the empty
  // line both come back as a single blank.
  EXPECT_EQ(BoardLines(0), (Lines{"庄家   ×2", " ", " ", "总分：200金币"}));
  EXPECT_EQ(BoardLines(5), Lines{"最终分：-200金币"});
  EXPECT_TRUE(BoardLines(1).empty());
  EXPECT_EQ(ScoreWindow().ID[1].Caption(), "Bob");
  EXPECT_EQ(ScoreWindow().State[2].ForeColor(), 255u);
}

TEST_F(HandRecord, ListsShrinkAndGrowToTheSavedCount) {
  Lines twenty, twelve, twentyFive;
  for (int k = 0; k < 25; ++k) {
    if (k < 20)
      twenty.push_back("old " + std::to_string(k));
    if (k < 12)
      twelve.push_back("new " + std::to_string(k));
    twentyFive.push_back("new " + std::to_string(k));
  }
  WriteList(4, 3, twelve);
  WriteList(5, 3, twentyFive);
  WriteList(6, 3, {});
  for (int hand : {4, 5, 6}) {
    Write(hand, CountKey(0), "0");
    Write(hand, CountKey(1), "0");
    Write(hand, CountKey(2), "0");
  }
  // Twenty lines stand on the board: hand 4 with 12 saved lines has to drop eight, hand 5 with 25
  // has to add five, and hand 6 with a count of 0 empties the 25 that hand 5 left.
  Fill(3, twenty);
  LoadHandRecord(4);
  EXPECT_EQ(BoardLines(3), twelve);
  Fill(3, twenty);
  LoadHandRecord(5);
  EXPECT_EQ(BoardLines(3), twentyFive);
  LoadHandRecord(6);
  EXPECT_TRUE(BoardLines(3).empty());
}

TEST_F(HandRecord, HandZeroAndMissingSections) {
  Fill(0, {"kept"});
  ScoreWindow().ID[0].SetCaption("name");
  ScoreWindow().State[1].SetForeColor(255);
  // Loading hand 0 leaves even the names alone, unlike a hand without a section further down.
  LoadHandRecord(0);
  EXPECT_EQ(ScoreWindow().ID[0].Caption(), "name");
  EXPECT_EQ(BoardLines(0), Lines{"kept"});

  // No file at all: the names go, the lists and colours stay.
  LoadHandRecord(3);
  EXPECT_EQ(ScoreWindow().ID[0].Caption(), "");
  EXPECT_EQ(BoardLines(0), Lines{"kept"});
  EXPECT_EQ(ScoreWindow().State[1].ForeColor(), 255u);

  // Hand 0 can still be read back where the board asks for it (a hand joined in progress).
  SaveHandRecord(0);
  Fill(0, {});
  FillScoreFromRecord(0);
  EXPECT_EQ(BoardLines(0), Lines{"kept"});
}

// Each list gets its own kind of damage. A count that is no number leaves the list as it was, a
// huge one stops at kMaxRecordLines, a negative one empties the list, and a count of 1 with no
// line behind it gives one blank line.
TEST_F(HandRecord, DamagedValuesAreBoundedOrSkipped) {
  WriteList(7, 0, {"a", "b"});
  Write(7, CountKey(1), "many");
  Write(7, CountKey(2), "99999999");
  Write(7, CountKey(3), "-4");
  for (int j = 4; j < 8; ++j)
    Write(7, CountKey(j), "1");
  Write(7, AvatarKey(0), "25");
  Write(7, AvatarKey(1), "5");
  Write(7, ColourKey(0), "blue");
  Write(7, ColourKey(1), "65280");
  Fill(1, {"untouched"});
  Fill(3, {"x", "y"});
  ScoreWindow().State[0].SetForeColor(255);
  LoadHandRecord(7);
  EXPECT_EQ(BoardLines(0), (Lines{"a", "b"}));
  EXPECT_EQ(BoardLines(1), Lines{"untouched"});
  EXPECT_EQ(ScoreWindow().State[2].ListCount(), kMaxRecordLines);
  EXPECT_TRUE(BoardLines(3).empty());
  EXPECT_EQ(BoardLines(7), Lines{" "});
  EXPECT_EQ(ScoreWindow().State[0].ForeColor(), 255u);
  EXPECT_EQ(ScoreWindow().State[1].ForeColor(), 65280u);
  // Avatar 25 ends in an empty picture, while 5 selects the resource named by AvatarGifIds[5].
  if (test::HaveGifResources()) {
    EXPECT_TRUE(ScoreWindow().Tou[0].GetPicture().IsEmpty());
    EXPECT_EQ(ScoreWindow().Tou[1].GetPicture().ResourceId(), std::stoi(AvatarGifIds[5]));
  }
}

} // namespace
