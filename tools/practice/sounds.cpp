// placeholder-sounds: writes the sound and voice files a practice installation needs, as short
// tones, into a "common" folder: music/ (background and effects) and the two voice folders.
//
// Each file gets its own pitch pattern, so a listener can tell a peng from a discard without
// real recordings; nothing is downloaded.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 11025;

// Mono 8-bit PCM: the smallest WAV every player takes.
bool WriteWav(const fs::path &path, const std::vector<uint8_t> &samples) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char *>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char *>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + uint32_t(samples.size()));
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate);
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(uint32_t(samples.size()));
  out.write(reinterpret_cast<const char *>(samples.data()), std::streamsize(samples.size()));
  return bool(out);
}

// Notes of `ms` each, with a soft start and end so they do not click.
std::vector<uint8_t> Tones(const std::vector<double> &hz, int ms, double volume = 0.5) {
  std::vector<uint8_t> s;
  int n = kRate * ms / 1000;
  for (double f : hz)
    for (int i = 0; i < n; ++i) {
      double env = std::min(1.0, std::min(i, n - i) / (0.01 * kRate));
      double v = f > 0 ? std::sin(2 * M_PI * f * i / kRate) * volume * env : 0;
      s.push_back(uint8_t(128 + 127 * v));
    }
  return s;
}

double Note(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: placeholder-sounds COMMON_FOLDER\n");
    return 2;
  }
  fs::path common = argv[1];
  int written = 0;
  auto write = [&](const fs::path &path, const std::vector<uint8_t> &samples) {
    fs::create_directories(path.parent_path());
    if (!WriteWav(path, samples)) {
      std::fprintf(stderr, "placeholder-sounds: cannot write %s\n", path.c_str());
      std::exit(1);
    }
    ++written;
  };

  // Background (looped by the client) and the effects.
  std::vector<double> tune;
  for (int s : {0, 4, 7, 12, 7, 4, 0, -5, 0, 4, 7, 4})
    tune.push_back(Note(s - 12));
  write(common / "music/majiang.wav", Tones(tune, 250, 0.15));
  write(common / "music/dapai.wav", Tones({Note(3)}, 60));
  write(common / "music/qupai.wav", Tones({Note(10)}, 40));
  write(common / "music/xipai.wav", Tones({Note(-2), 0, Note(-2), 0, Note(-2)}, 50));
  write(common / "music/zhise.wav", Tones({Note(5), Note(7), Note(9)}, 60));
  write(common / "music/tishi.wav", Tones({Note(12)}, 120));

  // Voices: "v" + voice set + voice code + sex digit + voice digit + suffix, for every voice the
  // client can pick in both folders. Claims rise, discards follow the tile's number, phrases fall.
  std::vector<std::pair<std::string, std::vector<double>>> suffixes = {
      {"01", {Note(0), Note(4)}},
      {"02", {Note(2), Note(2)}},
      {"03", {Note(5), Note(9)}},
      {"04", {Note(7), Note(7)}},
      {"05", {Note(9), Note(5)}},
      {"06", {Note(5), Note(5)}},
      {"09", {Note(0), Note(4), Note(7), Note(12)}},
  };
  for (char suit : {'1', '2', '8', '4'}) {
    int count = suit == '1' ? 7 : 9;
    for (int n = 1; n <= count; ++n)
      suffixes.push_back({std::string(1, suit) + std::to_string(n), {Note(n - 5 + (suit - '0'))}});
  }
  for (int n = 1; n <= 9; ++n)
    suffixes.push_back({"a" + std::to_string(n), {Note(8 - n), Note(4 - n)}});

  struct Folder {
    const char *name;
    const char *set;
  } folders[] = {{"dorv", "27"}, {"mj", "00"}};
  for (const Folder &folder : folders)
    for (const char *code : {"10", "20", "30", "40"})
      for (const char *sexDigit : {"02", "13", "03", "12"})
        for (const auto &[suffix, notes] : suffixes) {
          std::string name = std::string("v") + folder.set + code + sexDigit + suffix + ".wav";
          write(common / folder.name / name, Tones(notes, 110, sexDigit[0] == '1' ? 0.45 : 0.35));
        }
  std::printf("placeholder-sounds: %d files in %s\n", written, common.c_str());
  return 0;
}
