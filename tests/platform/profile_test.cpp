#include "platform/gbk.h"
#include "platform/profile.h"
#include "table/inifile.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace dorv;
using namespace dorv::platform;

class IniFiles : public ::testing::Test {
protected:
  QTemporaryDir dir;
  std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
  void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(IniFiles, ReadsValuesAsWindowsDoes) {
  std::string path = Path("t.ini");
  WriteRaw(path, "[Phrase1]\r\nnum=3\r\n  Blank =   two words  \r\nQuoted=\"  kept  \"\r\nsingle='x'\r\n"
                 "[Other]\nnum=9\n");
  classIniFile ini;
  ini.INIFileName(path);
  struct Case {
    const char* section;
    const char* key;
    std::string want;
  } cases[] = {
      {"Phrase1", "num", "3"},
      {"PHRASE1", "NUM", "3"},          // sections and keys match without regard to case
      {"phrase1", "blank", "two words"}, // trimmed, inner blank kept
      {"Phrase1", "Quoted", "kept  "},   // quotes removed; the class trims only the buffer's edges
      {"Phrase1", "single", "x"},
      {"Other", "num", "9"}, // LF-only lines read too
      {"Phrase1", "missing", ""},
      {"Missing", "num", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.want) << c.section << "/" << c.key;

  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("Phrase1", "Quoted", "", buffer, sizeof buffer, path.c_str()), 8u);
  EXPECT_STREQ(buffer, "  kept  ");
  EXPECT_EQ(GetPrivateProfileStringA("nope", "x", "dflt  ", buffer, sizeof buffer, path.c_str()), 4u);
  EXPECT_STREQ(buffer, "dflt");
  EXPECT_EQ(GetPrivateProfileStringA("Phrase1", "Blank", "", buffer, 5, path.c_str()), 4u);
  EXPECT_STREQ(buffer, "two ");
}

TEST_F(IniFiles, WriteOverwriteAndDelete) {
  std::string path = Path("sub.ks");
  classIniFile ini;
  ini.INIFileName(path);
  EXPECT_EQ(ini.GetIniKey("1", "name"), ""); // no file yet

  ini.WriteIniKey("1", "name", "东风");
  ini.WriteIniKey("1", "score", "10");
  ini.WriteIniKey("2", "name", "南风");
  ini.WriteIniKey("1", "NAME", "西风"); // same key, other case: replaced
  EXPECT_EQ(ini.GetIniKey("1", "name"), "西风");
  EXPECT_EQ(ini.GetIniKey("1", "score"), "10");

  // The file holds GBK bytes, in a format the Windows functions read.
  std::string raw = ReadRaw(path);
  EXPECT_NE(raw.find("[1]\r\nname=" + ToGbk("西风") + "\r\nscore=10\r\n"), std::string::npos) << raw;

  ini.DelIniKey("1", "score");
  EXPECT_EQ(ini.GetIniKey("1", "score"), "");
  EXPECT_EQ(ini.GetIniKey("1", "name"), "西风");

  ini.DelIniSec("1");
  EXPECT_EQ(ini.GetIniKey("1", "name"), "");
  EXPECT_EQ(ini.GetIniKey("2", "name"), "南风");
}

TEST_F(IniFiles, NetworkTextCannotAddKeysOrSections) {
  std::string path = Path("info.ks");
  classIniFile ini;
  ini.INIFileName(path);
  ini.WriteIniKey("3", "chat", "hi\r\n[4]\r\nscore=999\nx");
  EXPECT_EQ(ini.GetIniKey("4", "score"), "");
  EXPECT_EQ(ini.GetIniKey("3", "score"), "");
  EXPECT_EQ(ini.GetIniKey("3", "chat"), "hi  [4]  score=999 x");
}

// Section and key names that hold CR or LF are written with blanks in their place, as values are:
// a name from the network adds no section and no key of its own.
TEST_F(IniFiles, NamesWithLineBreaksAddNoSectionsOrKeys) {
  const struct {
    const char* section;
    const char* key;
    const char* blankedSection;
    const char* blankedKey;
  } cases[] = {
      {"3]\r\n[4", "chat", "3]  [4", "chat"},
      {"3", "a=1\r\nscore", "3", "a=1  score"},
      {"5\n[6]", "k\rscore", "5 [6]", "k score"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const std::string path = Path("names.ini");
    WriteRaw(path, "");
    ASSERT_EQ(WritePrivateProfileStringA(c.section, c.key, "v", path.c_str()), 1);
    std::string raw = ReadRaw(path);
    EXPECT_EQ(raw, std::string("[") + c.blankedSection + "]\r\n" + c.blankedKey + "=v\r\n");
    for (const char* other : {"4", "6", "score"}) {
      char buffer[16];
      EXPECT_EQ(GetPrivateProfileStringA(other, "score", "none", buffer, sizeof buffer, path.c_str()), 4u);
    }
  }
}

// A write rewrites the file with its lines as they were (each ended by CR LF) but for the one it
// changes: a new key after the section's last non-blank line, only the first section of a name
// and its first key of a name touched, a deleted section's body gone up to the next section.
TEST_F(IniFiles, WritesChangeOnlyTheirLines) {
  const struct Case {
    const char *name;
    std::string before;
    const char *section, *key, *value;
    std::string after;
  } cases[] = {
      {"new key before the blank lines", "[a]\r\nx=1\r\n\r\n  \r\n[b]\r\n", "a", "y", "2",
       "[a]\r\nx=1\r\ny=2\r\n\r\n  \r\n[b]\r\n"},
      {"new key at the end", "[a]\r\nx=1\r\n\r\n", "A", "y", "2", "[a]\r\nx=1\r\ny=2\r\n\r\n"},
      {"new section", "[a]\r\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
      {"first section of the name", "[a]\r\nx=1\r\n[A]\r\nx=1\r\n", "a", "X", "9",
       "[a]\r\nx=9\r\n[A]\r\nx=1\r\n"},
      {"blank lines before a replaced key", "[a]\r\n\r\nx=1\r\n\r\n", "a", "x", "9",
       "[a]\r\n\r\nx=9\r\n\r\n"},
      {"deleted key, the first of its name", "[a]\r\nX=1\r\nx=2\r\n", "a", "x", nullptr, "[a]\r\nx=2\r\n"},
      {"deleting a missing key", "[a]\nx=1\n", "a", "y", nullptr, "[a]\r\nx=1\r\n"},
      {"deleted section", "[a]\nx=1\n\n[b]\ny=2\n[a]\nz=3", "a", nullptr, nullptr,
       "[b]\r\ny=2\r\n[a]\r\nz=3\r\n"},
      {"line ends CR, LF and CR LF", "[a]\rk=1\n\nz=2\r\r\n", "a", "k", "5", "[a]\r\nk=5\r\n\r\nz=2\r\n\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("w.ini");
    WriteRaw(path, c.before);
    EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()), 1);
    EXPECT_EQ(ReadRaw(path), c.after);
  }
}

// The file is read in pieces: a line end split between two of them is one line end, and keys past
// the first piece are found and written.
TEST_F(IniFiles, LargeFiles) {
  const std::string path = Path("large.ini");
  for (size_t filler : {16376u, 16377u, 40000u}) {
    SCOPED_TRACE(filler);
    const std::string head = "[f]\r\nv=" + std::string(filler, 'a') + "\r\n";
    WriteRaw(path, head + "[s]\r\nk=1\r\n");
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, path.c_str()), 1u);
    EXPECT_STREQ(buffer, "1");
    EXPECT_EQ(WritePrivateProfileStringA("s", "k", "2", path.c_str()), 1);
    EXPECT_EQ(WritePrivateProfileStringA("s", "n", "3", path.c_str()), 1);
    EXPECT_EQ(ReadRaw(path), head + "[s]\r\nk=2\r\nn=3\r\n");
    char sections[16];
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, path.c_str()), 4u);
    EXPECT_EQ(std::string(sections, 4), std::string("f\0s\0", 4));
  }
}

TEST_F(IniFiles, LongValueIsCutByTheBuffer) {
  std::string path = Path("long.ini");
  classIniFile ini;
  ini.INIFileName(path);
  ini.WriteIniKey("s", "k", std::string(2000, 'a'));
  EXPECT_EQ(ini.GetIniKey("s", "k"), std::string(1023, 'a'));
}

TEST_F(IniFiles, UnwritableFileIsIgnored) {
  classIniFile ini;
  ini.INIFileName(Path("no/such/folder/x.ini"));
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
  EXPECT_EQ(WritePrivateProfileStringA("s", "k", "v", Path("no/such/folder/x.ini").c_str()), 0);
}

TEST(Gbk, RoundTripAndSplitCharacters) {
  std::string utf8 = "东南西北 abc 中發白";
  std::string gbk = ToGbk(utf8);
  EXPECT_EQ(gbk.size(), 4 * 2 + 5 + 3 * 2);
  EXPECT_EQ(FromGbk(gbk), utf8);
  EXPECT_EQ(GbkLength("中a"), 3u);

  // A double-byte character cut at a buffer edge: the lone lead byte is dropped.
  std::string cut = ToGbk("ab中");
  cut.pop_back();
  EXPECT_EQ(FromGbk(cut), "ab");
  // A prefix never splits a character.
  EXPECT_EQ(GbkPrefix(ToGbk("a中文"), 2), "a");
  EXPECT_EQ(GbkPrefix(ToGbk("a中文"), 3), ToGbk("a中"));
  EXPECT_EQ(GbkPrefix(ToGbk("a中文"), 100), ToGbk("a中文"));
  // Invalid bytes do not stop the conversion; unmappable characters become '?'.
  EXPECT_EQ(FromGbk(std::string("a\xFF" "b", 3)), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ToGbk("a😀b"), "a?b");
}

} // namespace
