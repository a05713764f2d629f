#pragma once
// A table at a chosen scale with the local player in the south seat, for the claim tests: hands
// are held by listing their tiles, each on a wall picture of its own, laid out as the deal does.

#include "platform/app.h"
#include "platform/sound.h"
#include "play/profiles.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/rounding.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/tiles.h"
#include "tests/support/protocol/client.h"
#include "tests/support/tablesetupfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace dorv::test {

class ClaimTable : public TableSetup {
protected:
  void SetUp() override {
    scale_ = Scale();
    TableSetup::SetUp();
    ClearTable();
    InitWall();
    FreshHands();
    PlayerHand[0].SeatMask = protocol::kSouth;
    LoggedIn = -1;
    OperateTimeLimit = 10;
  }
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath("");
    TableSetup::TearDown();
  }
  virtual float Scale() const { return 1.0f; }

  // Sound on, through the recording device, with every seat's voice fields set: seat r speaks
  // "v27" + (10 + r) + "12" + suffix.
  void RecordSounds() {
    platform::InstallSoundRecorder();
    platform::SetAppPath("/games/dorv");
    BuildSoundPaths();
    SoundOn = -1;
    InitSound(Main());
    platform::ClearRecordedSoundCalls();
    for (int r = 0; r < 4; ++r) {
      PlayerInfo[r].VoiceSet = "27";
      PlayerInfo[r].VoiceCode = std::to_string(10 + r);
      PlayerInfo[r].Sex = 1;
      PlayerInfo[r].VoiceDigit = 2;
    }
  }
  static std::string Voice(int rel, const std::string &suffix) {
    return VoiceFolder + "v27" + std::to_string(10 + rel) + "12" + suffix;
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> paths;
    for (const platform::SoundCall &call : platform::RecordedSoundCalls())
      if (call.op == "play")
        paths.push_back(call.path);
    return paths;
  }

  // Every seat's record as at a hand's start, with no tile left in any entry.
  static void FreshHands() {
    ResetHandState();
    for (PlayerHandRecord &hand : PlayerHand)
      for (HandEntry &e : hand.Entry)
        e = {EntryEmpty, 0, -1};
  }

  // The local player's concealed tiles from entry FirstConcealed on, shown on pictures
  // firstImage, firstImage + 1 ... in the large own faces.
  void Hold(const std::vector<int> &tiles, int firstImage = 40) {
    PlayerHandRecord &hand = PlayerHand[0];
    TileW[0] = Scaled(48, ScaleX);
    TileH[0] = Scaled(78, ScaleY);
    for (size_t i = 0; i < tiles.size(); ++i) {
      const int k = hand.FirstConcealed + int(i);
      HandEntry &e = hand.Entry[k];
      e = {EntryConcealed, tiles[i], firstImage + int(i)};
      ShowTileFace(e.Image, TileFaceIndex(4, e.Tile));
      Picture(e.Image).Move(hand.HandX + TileW[0] * k, hand.HandY, TileW[0], TileH[0]);
    }
    hand.ConcealedCount = int(tiles.size());
  }

  // An own meld already on the table in the next meld entries (the counters move on as a claim
  // moves them).
  void Melded(int state, int tile, int firstImage) {
    PlayerHandRecord &hand = PlayerHand[0];
    for (int k = 0; k < 3; ++k)
      hand.Entry[hand.MeldCursor - 2 + k] = {state, tile, firstImage + k};
    hand.MeldCursor += 3;
    hand.FirstConcealed += 3;
  }

  static std::vector<protocol::client::Decoded> Sent() {
    std::vector<protocol::client::Decoded> out;
    for (const Packet &p : Queued())
      out.push_back(protocol::client::Decode(protocol::FromVector({p.begin(), p.end()})));
    return out;
  }
  static std::vector<int> ConcealedTiles() {
    const PlayerHandRecord &hand = PlayerHand[0];
    std::vector<int> tiles;
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
      tiles.push_back(hand.Entry[k].Tile);
    return tiles;
  }
  static platform::Image &Picture(int i) { return Main().MJ_Image[i]; }
  static int Face(int picture) { return Main().MJ_Image[picture].GetPicture().ResourceId() - 201; }
};

// The same table at both scales.
class ScaledClaimTable : public ClaimTable, public ::testing::WithParamInterface<float> {
protected:
  float Scale() const override { return GetParam(); }
};

} // namespace dorv::test
