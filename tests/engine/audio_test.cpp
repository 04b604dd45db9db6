#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "temp_dir.h"

using namespace ember;

namespace {

constexpr int kFrameSamples = 735;  // 1/60 s at 44100 Hz

std::shared_ptr<const Sound> constant(float level, int frames) {
  return std::make_shared<const Sound>(std::vector<float>(static_cast<size_t>(frames), level));
}

// Sample i has the value i / frames, so a mixed value can be turned back into a position: 0.37 in
// a ramp of 100 is sample 37. The last sample stays just below 1.
std::shared_ptr<const Sound> ramp(int frames) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
  return std::make_shared<const Sound>(std::move(s));
}

std::vector<float> mixed(Mixer& mixer, int frames) {
  // -7 lies outside the limiter's range, so a sample the mixer failed to write stands out.
  std::vector<float> out(static_cast<size_t>(frames), -7.0f);
  mixer.mix(out.data(), frames);
  return out;
}

float peak(const std::vector<float>& samples) {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

/// An engine with a null-output audio module holding a steady 0.1 s clip "tone" at 0.5.
struct AudioRig {
  // The engine must come before the module reference that is initialised from it. The constructor
  // body then fills the bank, before a test can ask for "tone".
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  AudioModule& audio = engine.addModule(std::make_unique<AudioModule>(AudioOutput::Null));
  AudioRig() { audio.bank().add("tone", Sound(std::vector<float>(4410, 0.5f))); }
  // The block belongs to the module, so a test that compares frames copies it or saves a sample
  // before ticking again.
  const std::vector<float>& tick() {
    engine.tick();
    return audio.lastMix();
  }
};

}  // namespace

TEST(AudioMixer, VoicesSumAndLoudSumsAreLimitedBelowOne) {
  // The levels are played together, and expected is what each output sample must be. Sums up to
  // 0.8 pass unchanged, such as 0.5 - 0.2 + 0.1 = 0.4; larger ones go through the limiter after
  // adding, such as 3 * 0.5 = 1.5.
  struct Case {
    std::vector<float> levels;
    float expected;
  };
  const std::vector<Case> cases = {
      {{0.3f, 0.3f}, 0.6f},
      {{0.5f, -0.2f, 0.1f}, 0.4f},
      {{0.5f, 0.5f, 0.5f}, Mixer::softLimit(1.5f)},
      {{-0.9f, -0.9f}, Mixer::softLimit(-1.8f)},
      {std::vector<float>(Mixer::kMaxVoices, 1.0f), Mixer::softLimit(24.0f)},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    for (float level : c.levels) mixer.play(constant(level, 100), 1.0f, 1.0f, 0.0f);
    // Half the clip's 100 samples are read, so every voice sounds for the whole block.
    const std::vector<float> out = mixed(mixer, 50);
    for (float s : out) {
      EXPECT_NEAR(s, c.expected, 1e-6f);
      EXPECT_LT(std::fabs(s), 1.0f);
    }
  }
  // The curve is untouched below the knee, continuous at it, rising and odd above it.
  EXPECT_EQ(Mixer::softLimit(0.8f), 0.8f);
  // Just above the knee the result must still be within 0.0001 of the input, so a jump in the
  // curve would show.
  EXPECT_NEAR(Mixer::softLimit(0.8001f), 0.8001f, 1e-4f);
  EXPECT_GT(Mixer::softLimit(1.2f), Mixer::softLimit(1.0f));
  EXPECT_GT(Mixer::softLimit(1.0f), 0.8f);
  EXPECT_EQ(Mixer::softLimit(-1.3f), -Mixer::softLimit(1.3f));
  // Even a huge sum must come out strictly below 1, not rounded up to it.
  EXPECT_LT(Mixer::softLimit(1e6f), 1.0f);
}

TEST(AudioMixer, OneShotsEndWithTheirClipAndPitchScalesTheRate) {
  Mixer mixer;
  // Pitch 2 moves two samples per output sample, so 100 samples last 50. Output 49 reads sample
  // 98: 0.5 * 0.98 = 0.49.
  mixer.play(ramp(100), 0.5f, 2.0f, 0.0f);  // kept below the limiter's knee
  const std::vector<float> out = mixed(mixer, 60);
  for (int k = 0; k < 50; ++k) EXPECT_NEAR(out[static_cast<size_t>(k)], 0.5f * 2.0f * k / 100.0f, 1e-6f) << k;
  for (int k = 50; k < 60; ++k) EXPECT_EQ(out[static_cast<size_t>(k)], 0.0f) << k;
  EXPECT_EQ(mixer.voiceCount(), 0);

  mixer.play(ramp(100), 1.0f, 0.5f, 0.0f);
  const std::vector<float> slow = mixed(mixer, 3);
  // At pitch 0.5 output 1 falls at position 0.5, between samples 0 and 0.01, and is interpolated
  // to 0.005.
  EXPECT_NEAR(slow[1], 0.005f, 1e-6f);  // halfway between the first two samples
}

TEST(AudioMixer, VoicesBeyondTheCapStealTheOldestOneShotButNeverALoop) {
  Mixer mixer;
  mixer.loop(constant(0.01f, 100), 1, 1.0f, 0.0f);
  mixer.play(constant(0.02f, 1000), 1.0f, 1.0f, 0.0f);  // the oldest one-shot
  // Silent voices fill the remaining places, so only the loop and the 0.02 one-shot can be heard
  // in the sum.
  for (int i = 2; i < Mixer::kMaxVoices; ++i) mixer.play(constant(0.0f, 1000), 1.0f, 1.0f, 0.0f);
  ASSERT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  mixer.play(constant(0.0f, 1000), 1.0f, 1.0f, 0.0f);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  EXPECT_TRUE(mixer.looping(1));
  // The loop is older than every one-shot, so taking simply the oldest voice would leave 0.02, and
  // taking a silent one would leave 0.03.
  EXPECT_NEAR(mixed(mixer, 1)[0], 0.01f, 1e-7f);  // the 0.02 one-shot went, the loop stayed

  Mixer loops;
  // With only loops there is nothing to steal: the last three requests are refused and the earlier
  // loops stay.
  for (int i = 0; i < Mixer::kMaxVoices + 3; ++i) loops.loop(constant(0.01f, 100), static_cast<uint64_t>(i), 1.0f, 0.0f);
  EXPECT_EQ(loops.voiceCount(), Mixer::kMaxVoices);
  EXPECT_TRUE(loops.looping(0));
  EXPECT_FALSE(loops.looping(Mixer::kMaxVoices));
}

TEST(AudioMixer, PausedTheMixIsSilentAndResumesWhereItStopped) {
  // The steady mixer is the reference. Both do the same arithmetic on the same ramp, so their
  // blocks can be compared exactly.
  Mixer steady, paused;
  steady.play(ramp(1000), 1.0f, 1.0f, 0.0f);
  paused.play(ramp(1000), 1.0f, 1.0f, 0.0f);
  const std::vector<float> steadyFirst = mixed(steady, 300);
  const std::vector<float> steadySecond = mixed(steady, 300);

  EXPECT_EQ(mixed(paused, 300), steadyFirst);
  paused.setPaused(true);
  // The buffer was filled with -7, so a peak of 0 shows that a paused mixer writes silence rather
  // than leaving the buffer alone.
  EXPECT_EQ(peak(mixed(paused, 500)), 0.0f);
  EXPECT_EQ(paused.voiceCount(), 1);
  paused.setPaused(false);
  // Playback goes on at sample 300. Had the pause used up its 500 samples, this block would start
  // at 800.
  EXPECT_EQ(mixed(paused, 300), steadySecond);
}

// Muted, nothing is rendered, but every voice moves on as a heard one does: a pitched one-shot
// and a loop come back at the same sample, one fading out ends, one that ran out is gone.
TEST(AudioMixer, MutedTheVoicesAdvanceAsHeardOnesDo) {
  Mixer heard, muted;
  for (Mixer* m : {&heard, &muted}) {
    m->play(ramp(5000), 1.0f, 1.5f, 0.01f);
    m->loop(ramp(700), 7, 0.5f, 0.002f);
    m->loop(ramp(900), 8, 0.25f, 0.0f);
    m->play(ramp(1200), 0.5f, 1.0f, 0.0f);
  }
  mixed(heard, 300);
  mixed(muted, 300);
  heard.stopLoop(8, 0.01f);
  muted.stopLoop(8, 0.01f);
  muted.setMuted(true);
  mixed(muted, 400);  // the mute ramps in within this block
  for (int block = 0; block < 5; ++block) EXPECT_EQ(peak(mixed(muted, 257)), 0.0f);
  EXPECT_EQ(muted.voiceCount(), 2);  // the loop faded out and the short one-shot ran out
  muted.setMuted(false);
  mixed(heard, 400 + 5 * 257 + 400);
  mixed(muted, 400);  // the unmute ramps back
  EXPECT_EQ(heard.voiceCount(), 2);
  const std::vector<float> a = mixed(heard, 200), b = mixed(muted, 200);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-4f) << i;
}

TEST(AudioModule, ALoopPlaysUntilStoppedThenFadesOutWithinTheFadeTime) {
  AudioRig rig;
  Audio::loop("tone", "machine", 1.0f, 0.0f);
  // The clip is 4410 samples, six frames of 735, so the loop wraps many times and a gap at the
  // seam would break the steady level.
  for (int frame = 0; frame < 60; ++frame) {  // ten times the clip's length
    const std::vector<float>& block = rig.tick();
    ASSERT_EQ(block.size(), static_cast<size_t>(kFrameSamples));
    for (float s : block) ASSERT_NEAR(s, 0.5f, 1e-6f) << "frame " << frame;
    Audio::loop("tone", "machine");  // asking again every frame starts nothing new
  }
  EXPECT_EQ(rig.audio.voiceCount(), 1);

  Audio::stopLoop("machine", 0.25f);
  const std::vector<float> first = rig.tick();
  EXPECT_NEAR(first.front(), 0.5f, 1e-3f);  // a fade, not a cut
  EXPECT_LT(first.back(), first.front());
  float previous = first.back();
  // The block mixed just above is already the first frame of the fade. The limit of 60 below makes
  // a loop that never ends fail the test instead of hanging it.
  int framesToSilence = 1;
  while (rig.audio.voiceCount() > 0 && framesToSilence < 60) {
    const std::vector<float>& block = rig.tick();
    // Comparing with the last sample of the block before also catches a rise at the border between
    // two blocks.
    EXPECT_LE(block.front(), previous);
    previous = block.back();
    ++framesToSilence;
  }
  EXPECT_EQ(framesToSilence, 15);  // 0.25 s at 60 frames a second
  EXPECT_EQ(peak(rig.tick()), 0.0f);
}

TEST(AudioModule, MutedTheOutputIsSilentAndTheVoicesGoOn) {
  AudioRig rig;
  Audio::loop("tone", "k", 1.0f, 0.0f);
  EXPECT_GT(peak(rig.tick()), 0.4f);
  Audio::setMuted(true);
  EXPECT_TRUE(Audio::muted());
  rig.tick();  // ramps down within this frame
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(peak(rig.tick()), 0.0f);
  EXPECT_EQ(rig.audio.voiceCount(), 1);
  Audio::setMuted(false);
  // Unmuting may ramp as well, so this frame is let pass and the full level is checked at the end
  // of the next.
  rig.tick();
  EXPECT_NEAR(rig.tick().back(), 0.5f, 1e-6f);
}

// Each choice is stored under its own key and read back by a later run; neither touches the
// other.
TEST(AudioModule, TheMuteChoicesAreKeptInTheSettingsStore) {
  // Function pointers let the same steps run for both switches; other reads the switch that must
  // stay untouched.
  struct Choice {
    const char* key;
    void (*set)(bool);
    bool (*get)();
    bool (*save)();
    void (*load)();
    bool (*other)();
  };
  const Choice choices[] = {
      {"sound.muted", &Audio::setMuted, &Audio::muted, &Audio::saveMutedSetting, &Audio::loadMutedSetting,
       &Audio::musicMuted},
      {"music.muted", &Audio::setMusicMuted, &Audio::musicMuted, &Audio::saveMusicMutedSetting,
       &Audio::loadMusicMutedSetting, &Audio::muted},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.key);
    // Each choice gets an empty folder, so the count of one key below shows that saving wrote
    // nothing else.
    test::TempDir dir;
    SettingsStore store = SettingsStore::open(dir.path());
    SettingsStore::setCurrent(&store);
    {
      AudioRig rig;
      c.set(true);
      EXPECT_TRUE(c.save());
      EXPECT_EQ(store.get(c.key), std::optional<std::string>("1"));
      EXPECT_EQ(store.keys().size(), 1u);
    }
    {
      // A new module and a store opened again from the same folder stand for a later run: the
      // value can only come from what was saved.
      AudioRig rig;
      SettingsStore reopened = SettingsStore::open(dir.path());
      SettingsStore::setCurrent(&reopened);
      c.load();
      EXPECT_TRUE(c.get());
      EXPECT_FALSE(c.other());
      // Loading must be able to switch muting off too, not only on.
      reopened.set(c.key, "0");
      c.load();
      EXPECT_FALSE(c.get());
    }
    SettingsStore::setCurrent(nullptr);
  }
}

// The music is a loop of its own: a scene load does not end it, asking for the same piece
// again changes nothing, and another piece takes its place with a crossfade.
TEST(AudioModule, TheMusicPlaysOnThroughSceneLoadsAndOnePieceReplacesAnother) {
  AudioRig rig;
  rig.audio.bank().add("other", Sound(std::vector<float>(4410, 0.125f)));
  Audio::playMusic("tone", 1.0f, 0.0f);
  // At volume 0.5 this adds 0.25 to the music's 0.5. The unload fades it out, and the 0.5 left
  // over is the music alone.
  Audio::loop("tone", "machine", 0.5f, 0.0f);
  rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 2);
  rig.audio.sceneUnloading();
  for (int frame = 0; frame < 10; ++frame) rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 1);
  EXPECT_NEAR(rig.audio.lastMix().back(), 0.5f, 1e-6f);

  // Asking for the piece already playing must not add a voice, which would double the level.
  Audio::playMusic("tone", 1.0f, 0.0f);
  rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 1);
  EXPECT_NEAR(rig.audio.lastMix().back(), 0.5f, 1e-6f);

  // 0.1 s is six frames, so both pieces are alive after one tick and the old one is gone after ten
  // more.
  Audio::playMusic("other", 1.0f, 0.1f);
  rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 2);  // crossfading
  for (int frame = 0; frame < 10; ++frame) rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 1);
  EXPECT_NEAR(rig.audio.lastMix().back(), 0.125f, 1e-6f);

  Audio::stopMusic(0.0f);
  rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 0);
}

// Muting the music fades it alone; it plays on unheard and comes back where it has got to.
TEST(AudioModule, MutingTheMusicFadesItAloneAndItPlaysOnUnheard) {
  AudioRig rig;
  // The tune is a ramp one second long, so its level tells how far it has got. The bank takes its
  // own Sound, built from the ramp's samples.
  rig.audio.bank().add("tune", Sound(ramp(60 * kFrameSamples)->samples()));
  Audio::playMusic("tune", 0.5f, 0.0f);
  Audio::loop("tone", "machine", 0.5f, 0.0f);
  rig.tick();
  EXPECT_GT(rig.tick().back(), 0.25f);
  Audio::setMusicMuted(true);
  EXPECT_TRUE(Audio::musicMuted());
  EXPECT_FALSE(Audio::muted());
  // The machine loop gives a steady 0.25, so whatever lies above that is the tune at half volume.
  for (int frame = 0; frame < 30; ++frame) rig.tick();  // half a second: the fade is over
  EXPECT_NEAR(rig.audio.lastMix().back(), 0.25f, 1e-6f);
  EXPECT_EQ(rig.audio.voiceCount(), 2);

  Audio::setMusicMuted(false);
  for (int frame = 0; frame < 30; ++frame) rig.tick();
  // 2 + 30 + 30 frames into the 60-frame ramp: the tune went on while it was silent.
  const float tune = (rig.audio.lastMix().back() - 0.25f) / 0.5f;
  // 62 frames wrap to 2, or 1470 samples; the last one mixed is 1469, so the value is 1469 / 44100
  // = 0.033. A tune held while muted would be at about 0.53, and one restarted on unmuting at
  // about 0.5.
  EXPECT_NEAR(tune, static_cast<float>(62 * kFrameSamples % (60 * kFrameSamples) - 1) / (60 * kFrameSamples), 1e-3f);

  // Music started while muted starts silent.
  Audio::stopMusic(0.0f);
  // The switch is set while no music plays, so it must be remembered for the next piece and not
  // just applied to a running voice.
  Audio::setMusicMuted(true);
  Audio::playMusic("tone", 1.0f, 0.0f);
  rig.tick();
  EXPECT_NEAR(rig.tick().back(), 0.25f, 1e-6f);
}

TEST(AudioModule, PausingTheEngineHoldsEveryVoice) {
  AudioRig rig;
  rig.audio.bank().add("ramp", Sound(ramp(10 * kFrameSamples)->samples()));
  Audio::play("ramp");
  rig.tick();
  const float before = rig.tick().back();
  rig.engine.setPaused(true);
  for (int frame = 0; frame < 10; ++frame) {
    const std::vector<float>& block = rig.tick();
    EXPECT_EQ(block.size(), static_cast<size_t>(kFrameSamples));  // a device keeps pulling
    EXPECT_EQ(peak(block), 0.0f);
  }
  EXPECT_EQ(rig.audio.voiceCount(), 1);
  rig.engine.setPaused(false);
  const std::vector<float>& after = rig.tick();
  // Neighbouring samples of the ramp differ by 1 / 7350, about 0.000136, and the tolerance is far
  // smaller, so skipping even one sample would fail.
  EXPECT_NEAR(after.front() - before, 1.0f / (10 * kFrameSamples), 1e-6f);  // the next sample, not a later one
}

// With no device the game runs silent: one error line says so, however long it runs, and the
// mix goes on in the null output.
TEST(AudioModule, WithNoDeviceItSaysSoOnceAndMixesIntoTheNullOutput) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the text behind the pointer. After that the pointer
  // only tells whether the variable was set.
  const std::string restore = saved ? saved : "";
  // SDL takes its audio driver from this variable, and a name it does not know makes opening fail
  // even on a machine with sound.
  setenv("SDL_AUDIODRIVER", "ember-no-such-driver", 1);
  {
    ScopedCapture errors(LogChannel::Error);
    Engine engine({.fixedDeltaTime = true});
    AudioModule& audio = engine.addModule(std::make_unique<AudioModule>(AudioOutput::Device));
    audio.bank().add("tone", Sound(std::vector<float>(4410, 0.25f)));
    engine.tick();
    EXPECT_EQ(audio.framesMixed(), 0u);  // nothing asked yet: no device tried, nothing mixed
    Audio::play("tone");
    engine.tick();
    EXPECT_FALSE(audio.deviceOpen());
    // The tick after the first request mixes one full block, so the failed opening costs no frame.
    EXPECT_EQ(audio.framesMixed(), static_cast<uint64_t>(kFrameSamples));
    EXPECT_EQ(audio.voiceCount(), 1);
    ASSERT_EQ(audio.lastMix().size(), static_cast<size_t>(kFrameSamples));
    EXPECT_NEAR(audio.lastMix()[100], 0.25f, 1e-6f);
    // Further requests must neither log again nor stop the mixing.
    for (int frame = 0; frame < 30; ++frame) {
      Audio::play("tone");
      engine.tick();
    }
    ASSERT_EQ(errors.lines().size(), 1u);
    // Searching backwards from position 0 makes this a test of the start of the line. The reason
    // in the brackets varies, so only the text around it is compared.
    EXPECT_EQ(errors.lines()[0].rfind("Audio: no sound device could be opened (", 0), 0u) << errors.lines()[0];
    EXPECT_TRUE(errors.lines()[0].ends_with("); the game runs silent")) << errors.lines()[0];
  }
  if (saved) setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioModule, ASceneLoadFadesLoopsOutAndLetsOneShotsPlayOn) {
  AudioRig rig;
  // One second long, so it still has most of its length to play after the 11 frames of this test.
  rig.audio.bank().add("long", Sound(std::vector<float>(44100, 0.25f)));
  Audio::loop("tone", "machine", 1.0f, 0.0f);
  Audio::play("long");
  rig.tick();
  rig.audio.sceneUnloading();
  for (int frame = 0; frame < 10; ++frame) rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 1);
  EXPECT_NEAR(rig.audio.lastMix().back(), 0.25f, 1e-6f);
}

TEST(AudioModule, UnknownNamesAreReportedAndNoModuleMeansNoSound) {
  {
    AudioRig rig;
    ScopedCapture errors(LogChannel::Error);
    Audio::play("trumpet");
    Audio::loop("trumpet", "k");
    rig.tick();
    EXPECT_EQ(rig.audio.voiceCount(), 0);
    ASSERT_EQ(errors.lines().size(), 2u);
    EXPECT_EQ(errors.lines()[0], "Audio::play(\"trumpet\"): no sound of that name; add it to the bank first");
  }
  // The rig above is gone by now, so no audio module is left. The Audio calls then do nothing and
  // log nothing, and muted stays false because there is no module to keep it.
  Engine bare({.fixedDeltaTime = true});
  ScopedCapture errors(LogChannel::Error);
  Audio::play("tone");
  Audio::setMuted(true);
  EXPECT_FALSE(Audio::muted());
  bare.tick();
  EXPECT_TRUE(errors.lines().empty());
}

// A tune asked for while it cannot be heard is not made: it is made and starts once the
// sound and the music are both unmuted; stopped before that, it never is.
TEST(AudioModule, MusicAskedForWhileMutedIsMadeOnlyOnceItCanBeHeard) {
  AudioRig rig;
  int made = 0;
  rig.audio.bank().add("tune", std::function<Sound()>([&made] {
                         ++made;
                         return Sound(std::vector<float>(4410, 0.5f));
                       }));
  Audio::setMuted(true);
  Audio::setMusicMuted(true);
  Audio::playMusic("tune", 1.0f, 0.0f);
  rig.tick();
  Audio::setMuted(false);
  rig.tick();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(rig.audio.voiceCount(), 0);
  Audio::setMusicMuted(false);
  rig.tick();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(rig.audio.voiceCount(), 1);
  EXPECT_NEAR(rig.tick().back(), 0.5f, 1e-6f);
  // Asked for again while muted, the piece already playing plays on unheard.
  Audio::setMusicMuted(true);
  Audio::playMusic("tune", 1.0f, 0.0f);
  for (int frame = 0; frame < 30; ++frame) rig.tick();
  EXPECT_EQ(rig.audio.voiceCount(), 1);

  AudioRig quiet;
  int madeQuiet = 0;
  quiet.audio.bank().add("tune", std::function<Sound()>([&madeQuiet] {
                           ++madeQuiet;
                           return Sound(std::vector<float>(4410, 0.5f));
                         }));
  Audio::setMuted(true);
  Audio::playMusic("tune");
  Audio::stopMusic();
  Audio::setMuted(false);
  quiet.tick();
  EXPECT_EQ(madeQuiet, 0);
  EXPECT_EQ(quiet.audio.voiceCount(), 0);
}

// With nobody listening, requests are still checked and told to the listener, but no clip is
// made and nothing is mixed.
TEST(AudioModule, TheNoneOutputChecksRequestsAndMakesAndMixesNothing) {
  Engine engine({.fixedDeltaTime = true});
  AudioModule& audio = engine.addModule(std::make_unique<AudioModule>(AudioOutput::None));
  int made = 0;
  audio.bank().add("hum", std::function<Sound()>([&made] {
                     ++made;
                     return Sound(std::vector<float>(100, 0.25f));
                   }));
  std::vector<std::string> heard;
  audio.setRequestListener([&](std::string_view name, const AudioCommand&) { heard.emplace_back(name); });
  ScopedCapture errors(LogChannel::Error);
  Audio::play("hum");
  Audio::loop("hum", "k");
  Audio::playMusic("hum");
  Audio::play("trumpet");
  engine.tick();
  audio.setRequestListener(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"hum", "hum", "hum"}));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(audio.framesMixed(), 0u);
  EXPECT_EQ(audio.voiceCount(), 0);
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_EQ(errors.lines()[0], "Audio::play(\"trumpet\"): no sound of that name; add it to the bank first");
}

TEST(SoundBank, AClipGivenByItsMakerIsMadeOnceWhenFirstFound) {
  SoundBank bank;
  int made = 0;
  // The std::function is written out to choose the form of add that takes a maker instead of a
  // finished Sound.
  bank.add("hum", std::function<Sound()>([&made] {
             ++made;
             return Sound(std::vector<float>(100, 0.25f));
           }));
  EXPECT_TRUE(bank.has("hum"));
  EXPECT_EQ(made, 0);
  const auto first = bank.find("hum");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->samples().size(), 100u);
  // The same pointer comes back, so the clip made on the first find is kept and the maker does not
  // run again.
  EXPECT_EQ(bank.find("hum"), first);
  EXPECT_EQ(made, 1);
  // A maker that makes nothing is refused when found, once, and the name leaves the bank.
  bank.add("empty", std::function<Sound()>([] { return Sound(std::vector<float>{}); }));
  ScopedCapture errors(LogChannel::Error);
  EXPECT_EQ(bank.find("empty"), nullptr);
  // By now the name has been dropped, so this find gives null without running the maker or adding
  // a second error line.
  EXPECT_EQ(bank.find("empty"), nullptr);
  EXPECT_FALSE(bank.has("empty"));
  EXPECT_EQ(errors.lines().size(), 1u);
}
