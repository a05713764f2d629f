// The compiled-in pictures: every id the tables name loads at its size, the picture tables hold the
// ids they must, a failed load keeps the old picture, and every design picture is there.

#include "platform/controls.h"
#include "platform/picture.h"
#include "table/gifresource.h"
#include "table/state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace dorv {
namespace {

struct Size {
  int w, h;
};

// The size every GIF resource must have, by id; {0, 0} for an id that is not ours.
Size ExpectedSize(int id) {
  // The ranges do not overlap, so the order of these checks does not matter; ids in the gaps, such
  // as 100, 140 and 159, fall through to {0, 0}.
  if (id == 101 || id == 102)
    return {48, 30};
  if (id >= 103 && id <= 120)
    return {55, 31};
  // The smaller-scale twins of 103 to 120: 55 x 31 times 0.78125 rounds to 43 x 24.
  if (id >= 381 && id <= 398)
    return {43, 24};
  if (id >= 123 && id <= 125)
    return {82, 80};
  if (id >= 126 && id <= 129)
    return {77, 77};
  if ((id >= 130 && id <= 139) || id == 121 || id == 122)
    return {67, 27};
  // Groups of three, the first 69 high and the other two 71: 141 and 144 are 69, 142 and 143 are
  // 71.
  if (id >= 141 && id <= 158)
    return {50, (id - 141) % 3 == 0 ? 69 : 71};
  if (id >= 161 && id <= 176)
    return {50, 56};
  if ((id >= 183 && id <= 200) || (id >= 401 && id <= 416))
    return {85, 90};
  if (id >= 201 && id <= 380) {
    // Five views of 36 tile pictures each: 281 gives 80 / 36 = 2, so 34 x 37, and 367 gives 166 /
    // 36 = 4, so 50 x 77.
    static const Size kViews[5] = {{50, 58}, {59, 46}, {34, 37}, {59, 46}, {50, 77}};
    return kViews[(id - 201) / 36];
  }
  if (id == 450 || id == 451)
    return {55, 31};
  if (id >= 600 && id <= 605)
    return {24, 24};
  // Four ids to each kind of bubble, two of either size: 802 leaves 2 and is 115 x 83, 833 leaves
  // 1 and is 135 x 81.
  if (id >= 800 && id <= 835)
    return (id - 800) % 4 < 2 ? Size{135, 81} : Size{115, 83};
  if (id == 929 || id == 930)
    return {21, 21};
  if (id == 935 || id == 936)
    return {18, 18};
  if (id >= 1023 && id <= 1026)
    return {70, 37};
  return {0, 0};
}

class GifResources : public ::testing::Test {
protected:
  void SetUp() override { ResetTableState(); }
  // The scales are globals that outlive the test and the id tables are built from them, so both go
  // back to 1.0, scales first.
  void TearDown() override {
    ScaleX = ScaleY = 1.0f;
    InitGifTables();
  }

  // Every id of every table, with the table's name for failure messages.
  static std::vector<std::pair<std::string, int>> TableIds() {
    std::vector<std::pair<std::string, int>> ids;
    // Entries are strings, and std::stoi throws on one that is empty or does not start with a
    // number, so an unfilled entry fails the test.
    auto add = [&](const char *table, const std::string *entries, int count) {
      for (int i = 0; i < count; ++i)
        ids.push_back({std::string(table) + "(" + std::to_string(i) + ")", std::stoi(entries[i])});
    };
    // The counts are written out because a bare pointer carries no length; together the tables
    // give 313 ids at each scale.
    add("ButtonGifIds", ButtonGifIds, 20);
    add("BigIconGifIds", BigIconGifIds, 3);
    add("TileFaceIds", TileFaceIds, 180);
    add("OpButtonGifIds", OpButtonGifIds, 18);
    add("DiceGifIds", DiceGifIds, 16);
    for (int r = 0; r < 4; ++r)
      add(("SpeakGifIds(" + std::to_string(r) + ", k)").c_str(), SpeakGifIds[r], 9);
    add("AvatarGifIds", AvatarGifIds, 20);
    add("DialogButtonGifIds", DialogButtonGifIds, 10);
    add("CompassGifIds", CompassGifIds, 4);
    add("SmallIconGifIds", SmallIconGifIds, 6);
    return ids;
  }

  // A failed ASSERT here ends only this helper, so the caller's loop goes on to the next id. One
  // control takes all these loads, so the id is compared too, to show that the new picture
  // replaced the last. An id unknown to ExpectedSize wants width 0.
  void ExpectLoadsAtSize(int id, const std::string &what) {
    Size want = ExpectedSize(id);
    ASSERT_TRUE(LoadGifResource(id, "GIF", image_)) << what << " id " << id;
    EXPECT_EQ(image_.GetPicture().ResourceId(), id) << what;
    EXPECT_EQ(image_.GetPicture().Width(), want.w) << what << " id " << id;
    EXPECT_EQ(image_.GetPicture().Height(), want.h) << what << " id " << id;
  }

  platform::Form form_{"MainForm"};
  platform::Image image_{&form_, "Image1"};
  platform::PictureBox box_{&form_, "Picture1"};
};

TEST_F(GifResources, EveryTableIdLoadsAtItsSizeOnBothScales) {
  for (float scale : {1.0f, 0.78125f}) {
    // InitGifTables picks ids by the scale, so the scale has to be set first.
    ScaleX = ScaleY = scale;
    InitGifTables();
    for (const auto &[what, id] : TableIds())
      ExpectLoadsAtSize(id, what + " at scale " + std::to_string(scale));
  }
}

TEST_F(GifResources, IdsLoadedByNumberLoadAtTheirSizes) {
  for (int id : {121, 122, 450, 451, 929, 930, 935, 936, 1023, 1024, 1025, 1026})
    ExpectLoadsAtSize(id, "literal id");
}

TEST_F(GifResources, EveryResourceIsAGifOfAKnownIdAndEveryKnownIdIsThere) {
  std::set<int> found;
  for (const QString &name : QDir(":/gif").entryList(QDir::Files)) {
    // The name up to the first dot is the id, so 101.gif gives 101; a name that is no number gives
    // 0, which ExpectedSize does not know, and fails below.
    int id = name.section('.', 0, 0).toInt();
    found.insert(id);
    EXPECT_NE(ExpectedSize(id).w, 0) << "unexpected resource " << name.toStdString();
    QFile file(":/gif/" + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(6), QByteArray("GIF89a")) << name.toStdString();
    EXPECT_EQ(QImageReader(":/gif/" + name).format(), QByteArray("gif")) << name.toStdString();
  }
  // Now the other direction: 100 to 1099 spans the ids ExpectedSize knows, the lowest being 101
  // and the highest 1026.
  for (int id = 100; id < 1100; ++id)
    if (ExpectedSize(id).w != 0) {
      EXPECT_TRUE(found.count(id)) << "missing resource " << id;
    }
}

TEST_F(GifResources, TileFacesAreTwoHundredAndOnePlusTheirIndex) {
  for (float scale : {1.0f, 0.78125f}) {
    ScaleX = ScaleY = scale;
    InitGifTables();
    for (int i = 0; i < 180; ++i)
      EXPECT_EQ(TileFaceIds[i], std::to_string(201 + i)) << i;
  }
  // The five of characters in the own large view, and the wall back of the top seat.
  EXPECT_EQ(TileFaceIds[36 * 4 + 9 * 2 + 5 - 1], "367");
  // View 2, entry 8: 36 * 2 + 8 = 80, and 201 + 80 = 281.
  EXPECT_EQ(TileFaceIds[80], "281");
}

TEST_F(GifResources, TableEntriesOfBothScales) {
  ScaleX = ScaleY = 0.78125f;
  InitGifTables();
  EXPECT_EQ(ButtonGifIds[0], "101");
  EXPECT_EQ(ButtonGifIds[1], "102");
  // Entries 2 and 19 differ by scale: 381 and 398 here, 103 and 120 once the tables are rebuilt at
  // 1.0.
  EXPECT_EQ(ButtonGifIds[2], "381");
  EXPECT_EQ(ButtonGifIds[19], "398");

  ScaleX = ScaleY = 1.0f;
  InitGifTables();
  EXPECT_EQ(ButtonGifIds[2], "103");
  EXPECT_EQ(ButtonGifIds[19], "120");

  struct Bubble {
    int seat, kind;
    const char *id;
  };
  // Ids run in fours by kind, and within a four the seats 0 to 3 take offsets 2, 0, 3 and 1: seat
  // 3, kind 8 is 800 + 4 * 8 + 1 = 833.
  for (const Bubble &b : {Bubble{0, 0, "802"}, {1, 0, "800"}, {2, 0, "803"}, {3, 0, "801"}, {3, 8, "833"}})
    EXPECT_EQ(SpeakGifIds[b.seat][b.kind], b.id) << b.seat << ", " << b.kind;
  EXPECT_EQ(AvatarGifIds[9], "200");
  // The avatar ids jump from 200 to 401 at entry 10, so entry 19 is 401 + 9 = 410.
  EXPECT_EQ(AvatarGifIds[10], "401");
  EXPECT_EQ(AvatarGifIds[19], "410");
  EXPECT_EQ(CompassGifIds[0], "126");
  EXPECT_EQ(SmallIconGifIds[5], "605");
}

TEST_F(GifResources, AFailedLoadReturnsFalseAndKeepsThePicture) {
  ASSERT_TRUE(LoadGifResource(201, "GIF", image_));
  ASSERT_TRUE(LoadGifResource(202, "GIF", box_));
  // Taken after the two good loads, so that only the refused ones below are counted.
  const long before = GifLoadCount();
  const QStringList filesBefore = QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files);
  for (int missing : {0, -1, 100, 140, 9999}) {
    EXPECT_FALSE(LoadGifResource(missing, "GIF", image_)) << missing;
    EXPECT_FALSE(LoadGifResource(missing, "GIF", box_)) << missing;
  }
  // Only the resource type "GIF" exists.
  EXPECT_FALSE(LoadGifResource(203, "BMP", image_));
  EXPECT_EQ(image_.GetPicture().ResourceId(), 201);
  EXPECT_EQ(box_.GetPicture().ResourceId(), 202);
  // Refused loads count as well: five ids on two controls make 10, and the wrong type makes 11.
  EXPECT_EQ(GifLoadCount() - before, 11);
  // Loads come from memory: nothing is left (or written) in the program folder.
  EXPECT_EQ(QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files), filesBefore);
}

// Every design picture that windows ask for by name, at its design size.
TEST(DesignPictures, EveryNameLoadsAtItsDesignSize) {
  struct Design {
    const char *name;
    int w, h;
  };
  const Design designs[] = {
      {"Pic1.jpg", 1024, 768},
      {"Pic2.jpg", 800, 600},
      {"Skin.bmp", 46, 220},
      {"ImgClose1.gif", 16, 16},
      {"ImgClose2.gif", 16, 16},
      {"ImgClose3.gif", 16, 16},
      {"ImgMin1.gif", 16, 16},
      {"ImgMin2.gif", 16, 16},
      {"ImgMin3.gif", 16, 16},
      {"dorv.ico", 32, 32},
      {"hand.png", 32, 32},
      {"Kesh.gif", 125, 137},
      {"KS_Image.gif", 50, 77},
      {"MJ_Image.gif", 52, 59},
      {"OK.gif", 51, 55},
      {"Bank.gif", 55, 31},
      {"ZhiNan.gif", 77, 77},
      {"Time_Img.gif", 80, 37},
      {"Bird.gif", 82, 80},
      {"imgBeishu.gif", 80, 29},
      {"Imgwealth.gif", 80, 29},
      {"imgsezi.gif", 24, 24},
      {"imgLocation.gif", 394, 39},
      {"Host.gif", 36, 36},
      {"imgTing.gif", 40, 40},
      {"ImgShuffle.gif", 240, 32},
      {"Score.png", 662, 506},
      {"Hero.png", 666, 482},
      {"frmExit.png", 320, 182},
      {"frmExit.Image1.gif", 195, 36},
      {"frmExit.Image2.gif", 195, 36},
      {"frmExit.Image3.gif", 286, 44},
      {"frmOtherExit.png", 320, 180},
      {"frmOtherExit.imgOK.gif", 70, 29},
      {"frmOtherExit.imgCancel.gif", 70, 29},
      {"frmReconnect.png", 320, 180},
      {"VosSet.png", 222, 330},
      {"Talk.png", 317, 170},
      {"huifu.png", 317, 170},
      {"Information.png", 238, 341},
      {"frmTing.png", 320, 180},
      {"frmTing.imgTing0.gif", 61, 31},
      {"frmTing.imgTing1.gif", 61, 31},
      {"rule.png", 343, 535},
  };
  for (const Design &d : designs) {
    platform::Picture picture = platform::DesignPicture(d.name);
    ASSERT_FALSE(picture.IsEmpty()) << d.name;
    EXPECT_EQ(picture.Width(), d.w) << d.name;
    EXPECT_EQ(picture.Height(), d.h) << d.name;
    EXPECT_EQ(picture.ResourceId(), 0) << d.name;
  }
  // With each listed name loaded above, an equal count means the folder holds no picture that the
  // list lacks.
  EXPECT_EQ(QDir(":/design").entryList(QDir::Files).size(), static_cast<qsizetype>(std::size(designs)));
  EXPECT_TRUE(platform::DesignPicture("no-such-picture.gif").IsEmpty());
}

} // namespace
} // namespace dorv
