// The synthesis primitives the sound families build on.
#include <gtest/gtest.h>

#include <cmath>

#include "Music.hpp"
#include "SoundRecipe.hpp"
#include "Synth.hpp"

namespace assetgen {

namespace {
double rms(const Samples& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}
// Counts sign changes, with zero taken as positive. A plain tone changes sign twice a cycle, so
// crossings over one second are twice its frequency.
int crossings(const Samples& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}
}  // namespace

TEST(Synth, TonesHaveTheirPitchAndFiltersTheirBand) {
  Samples a = tone(RATE, RATE, Wave::SINE, 440);
  // The tolerance covers a crossing gained or lost at either end of the second.
  EXPECT_NEAR(crossings(a), 880, 2);
  for (Wave w : {Wave::TRIANGLE, Wave::SQUARE, Wave::SAW}) EXPECT_NEAR(crossings(tone(RATE, RATE, w, 220)), 440, 4);
  Samples glide = tone(RATE, RATE, Wave::SINE, 200, 800);
  // A steady 400 Hz would give 800 crossings and a steady 800 Hz 1600, so the glide must average
  // somewhere between the two.
  EXPECT_GT(crossings(glide), 800);
  EXPECT_LT(crossings(glide), 1600);

  // A band-pass at 1 kHz keeps 1 kHz and cuts 100 Hz and 8 kHz.
  auto through = [](double f) {
    Samples s = tone(RATE, RATE, Wave::SINE, f);
    bandpass(s, RATE, 1000, 2);
    // Leaves out the first 2000 frames, where the filter is still settling, so that only its
    // steady response is measured.
    return rms(Samples(s.begin() + 2000, s.end()));
  };
  // A full-scale sine has an rms of sqrt(0.5), about 0.707, so this asks for a gain near 1 at the
  // centre.
  EXPECT_NEAR(through(1000), std::sqrt(0.5), 0.05);
  EXPECT_LT(through(100), 0.1);
  EXPECT_LT(through(8000), 0.1);
  Samples low = tone(RATE, RATE, Wave::SINE, 6000);
  lowpass(low, RATE, 500);
  EXPECT_LT(rms(low), 0.05);
}

TEST(Synth, NoiseIsReproducibleFromItsSeed) {
  // Three separate generators: a and b share a seed and must agree sample for sample, while c
  // shows that the seed matters.
  Rng a(42), b(42), c(43);
  Samples na = whiteNoise(1000, a), nb = whiteNoise(1000, b), nc = whiteNoise(1000, c);
  EXPECT_EQ(na, nb);
  EXPECT_NE(na, nc);
  for (float v : na) ASSERT_TRUE(v >= -1 && v < 1);
}

TEST(Synth, EnvelopesFadesAndPeaks) {
  Samples s(1000, 1.0f);
  // At 1000 frames a second one frame is a millisecond: silent to 100, rising to 200, held to 400,
  // then decaying towards 0.25 with a time constant of 100, and released over the last 100 frames.
  shape(s, 1000, Envelope{0.1, 0.1, 0.2, 0.1, 0.25, 0.1});
  EXPECT_EQ(s[50], 0.0f) << "silent during the delay";
  EXPECT_NEAR(s[150], 0.5, 0.01) << "halfway up the attack";
  EXPECT_NEAR(s[350], 1.0, 1e-6) << "held";
  EXPECT_NEAR(s[500], 0.25 + 0.75 * std::exp(-1.0), 0.01) << "one time constant into the decay";
  EXPECT_EQ(s[999], 0.0f) << "released to silence";

  Samples t = tone(2000, RATE, Wave::SQUARE, 300);
  // A square wave is at full level from the start, so the zero first sample must come from the
  // fade.
  declick(t, RATE);
  EXPECT_EQ(t.front(), 0.0f);
  EXPECT_LT(std::abs(t.back()), 0.05);
  normalizePeak(t);
  // The target is 3 dB below full scale, about 0.708.
  EXPECT_NEAR(peak(t), std::pow(10.0, -3.0 / 20.0), 1e-6);
  // Silence has no peak to scale by; it must stay silent and not turn into a division by zero.
  Samples quiet(10, 0.0f);
  normalizePeak(quiet);
  EXPECT_EQ(peak(quiet), 0.0);
}

TEST(Synth, LoopsAreExactAndSeamless) {
  Rng rng(5);
  // The extra 0.02 s is material for the crossfade: 6615 + 441 frames go in and exactly 6615 must
  // come out.
  Samples s = brownNoise(framesOf(0.3) + framesOf(0.02), rng);
  lowpass(s, RATE, 500);
  // The step from the last frame to the first must look like any other step of the sound.
  double typical = 0;
  // Despite its name this is the largest step, and it is taken before loopSeamless changes the
  // samples.
  for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::abs(double(s[i]) - s[i - 1]));
  loopSeamless(s, framesOf(0.3), framesOf(0.02));
  ASSERT_EQ(s.size(), static_cast<size_t>(framesOf(0.3)));
  EXPECT_LE(std::abs(double(s.front()) - s.back()), typical * 1.5);

  // At 22050 frames a second a 441 Hz sine has a period of 50 frames and crosses zero every 25, so
  // there is a crossing close to frame 700.
  const Samples whole = tone(1000, RATE, Wave::SINE, 441);
  Samples t = whole;
  int at = cutAtZeroCrossing(t, 700, 60);
  EXPECT_EQ(static_cast<int>(t.size()), at);
  EXPECT_NEAR(at, 700, 30);
  // The uncut copy supplies the first dropped sample; a product of zero or less means that it and
  // the last kept one do not share a sign.
  EXPECT_LE(t.back() * whole[static_cast<size_t>(at)], 0.0f) << "the cut falls between two sides of zero";
  EXPECT_EQ(framesOf(0.2), 4410);
  // 6.861 * 22050 is 151285.05, so a part of a frame does not add one; a negative length gives 0
  // frames.
  EXPECT_EQ(framesOf(6.861), 151285);
  EXPECT_EQ(framesOf(-1), 0);
}

TEST(Synth, MusicHasItsExactLengthAndFadesOut) {
  MusicRecipe r;
  r.seconds = 12;
  r.seed = 3;
  Samples m = Music::compose(r);
  ASSERT_EQ(m.size(), static_cast<size_t>(framesOf(12)));
  EXPECT_NEAR(peak(m), std::pow(10.0, -3.0 / 20.0), 1e-6);
  // Measures seconds 2 to 8, well inside the piece, so the fade at the end cannot hide a silent
  // composition.
  EXPECT_GT(rms(Samples(m.begin() + RATE * 2, m.begin() + RATE * 8)), 0.02) << "it plays";
  EXPECT_LT(std::abs(m.back()), 1e-3);
  // Only this flag differs from the first call, so a change in the samples shows that the flag is
  // used.
  r.minor = true;
  EXPECT_NE(Music::compose(r), m);
}

TEST(Synth, LeadInDelaysBehindSilenceKeepingTheLength) {
  // Starting at the crest makes the first sample large, so the shift can be seen at an exact
  // frame.
  Samples s = tone(1000, RATE, Wave::SINE, 440, 0, 0.25);  // starts at its crest
  const Samples original = s;
  leadIn(s, RATE, 0.002);
  ASSERT_EQ(s.size(), original.size());
  const size_t n = static_cast<size_t>(framesOf(0.002));
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(s[i], 0.0f);
  EXPECT_EQ(s[n], original[0]);
  // The delay is 44 frames: sample 0 moves to 44, the last output is original sample 955, and the
  // final 44 samples fall off the end.
  EXPECT_EQ(s.back(), original[original.size() - 1 - n]);
}

TEST(Synth, MusicLoopsRepeatSeamlesslyOnABarLine) {
  MusicRecipe r;
  r.seconds = 8;
  r.bpm = Music::bpmForSections(r.seconds, 1);
  EXPECT_DOUBLE_EQ(r.bpm, 240);  // 32 beats in 8 seconds
  r.loop = true;
  r.seed = 9;
  Samples m = Music::compose(r);
  ASSERT_EQ(m.size(), static_cast<size_t>(framesOf(8)));
  // Again the largest step inside the piece. Unlike the noise loop above, the seam gets no extra
  // allowance.
  double typical = 0;
  for (size_t i = 1; i < m.size(); ++i) typical = std::max(typical, std::abs(double(m[i]) - m[i - 1]));
  EXPECT_LE(std::abs(double(m.front()) - m.back()), typical) << "the seam steps no further than the music does";
  EXPECT_GT(rms(Samples(m.begin(), m.begin() + RATE / 4)), 0.02) << "a loop does not start from silence";
  EXPECT_GT(rms(Samples(m.end() - RATE / 4, m.end())), 0.02) << "nor fade out at its end";
  for (auto lead : {MusicRecipe::Lead::FLUTE, MusicRecipe::Lead::PLUCK}) {
    MusicRecipe other = r;
    other.lead = lead;
    EXPECT_NE(Music::compose(other), m);
  }
}

TEST(SoundRecipes, RepeatsNotesTremoloAndEnvelopeSpread) {
  const char* json = R"({"sounds": [
    {"path": "assets/sfx/x/arp.ogg", "length": 0.4, "normalize": false,
     "layers": [{"source": "sine", "freq": 441, "length": 0.2, "repeat": {"every": 0.2}, "notes": [0, 12],
                 "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]},
    {"path": "assets/sfx/x/wobble.ogg", "length": 1, "normalize": false,
     "layers": [{"source": "sine", "freq": 441, "tremolo": [2, 1],
                 "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]},
    {"path": "assets/sfx/x/knock{i}.ogg", "length": 0.3, "count": 4, "envelopeSpread": 0.3,
     "layers": [{"source": "noise", "length": 0.02, "repeat": {"count": 3, "every": 0.05, "gain": 0.5}}]}
  ]})";
  auto recipes = SoundRecipes::parse(json, "test.json");
  // One arp, one wobble and four knocks, in the order of the JSON: the knocks are recipes 2 to 5.
  ASSERT_EQ(recipes.size(), 6u);
  // Two notes an octave apart, one after the other.
  Samples arp = SoundRecipes::render(recipes[0]);
  const int half = framesOf(0.2);
  // Trims 200 frames off each side of both notes, so the join and the ends do not disturb the
  // count. About 80 cycles of the first note remain.
  Samples first(arp.begin() + 200, arp.begin() + half - 200), second(arp.begin() + half + 200, arp.end() - 200);
  // Twelve semitones double the frequency, and with it the crossings.
  EXPECT_NEAR(double(crossings(second)) / crossings(first), 2.0, 0.05);
  // A full-depth tremolo dips to silence twice a second and swells back.
  Samples wobble = SoundRecipes::render(recipes[1]);
  // At 2 Hz the tremolo has a period of 0.5 s: the first window is centred on the dip at 0.25 s,
  // the next on the crest at 0.5 s, where a full sine has an rms near 0.707.
  EXPECT_LT(rms(Samples(wobble.begin() + framesOf(0.24), wobble.begin() + framesOf(0.26))), 0.05);
  EXPECT_GT(rms(Samples(wobble.begin() + framesOf(0.49), wobble.begin() + framesOf(0.51))), 0.6);
  // Variants stretch their envelopes differently, within the spread.
  std::vector<double> scales;
  for (size_t i = 2; i < recipes.size(); ++i) {
    EXPECT_NEAR(recipes[i].envelopeScale, 1.0, 0.3);
    scales.push_back(recipes[i].envelopeScale);
  }
  EXPECT_NE(scales[0], scales[1]);
  // Each repetition is half as loud as the one before it.
  SoundRecipe knock = recipes[2];
  // Removes this variant's own stretch and the peak scaling, so the bursts keep the levels the
  // recipe gives them.
  knock.envelopeScale = 1;
  knock.normalize = false;
  Samples k = SoundRecipes::render(knock);
  auto burst = [&](int n) {
    // Rendered sound starts after the lead-in, so the bursts lie at LEAD_IN plus 0, 0.05 and 0.1
    // s.
    int at = framesOf(LEAD_IN + 0.05 * n);
    return peak(Samples(k.begin() + at, k.begin() + at + framesOf(0.02)));
  };
  // The gain halves each time, but noise peaks vary from burst to burst, so a factor of 1.5 is
  // asked for instead of 2.
  EXPECT_GT(burst(0), burst(1) * 1.5);
  EXPECT_GT(burst(1), burst(2) * 1.5);
}

TEST(SoundRecipes, ParseVariantsAndRender) {
  const char* json = R"({"sounds": [
    {"path": "assets/sfx/x/click{i}.ogg", "length": 0.1, "seed": 3, "count": 3, "pitchSpread": 0.1,
     "layers": [{"source": "noise", "filter": {"type": "bandpass", "freq": 2000, "q": 2}},
                {"source": "voice", "freq": 200, "formants": [[700, 5, 1], [1200, 6, 0.5]], "vibrato": [5, 0.3]}]},
    {"path": "assets/sfx/x/hum.ogg", "length": 0.5, "loop": {"crossfade": 0.05},
     "layers": [{"source": "sine", "freq": 120, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]}
  ]})";
  auto recipes = SoundRecipes::parse(json, "test.json");
  // Three clicks and one hum. The variant number put in place of {i} starts at 1, so recipes[2] is
  // click3.
  ASSERT_EQ(recipes.size(), 4u);
  EXPECT_EQ(recipes[0].path, "assets/sfx/x/click1.ogg");
  EXPECT_EQ(recipes[2].path, "assets/sfx/x/click3.ogg");
  EXPECT_NE(recipes[0].pitch, recipes[1].pitch);
  // A spread of 0.1 keeps the pitch factor between 0.9 and 1.1.
  EXPECT_NEAR(recipes[0].pitch, 1.0, 0.1);
  EXPECT_NE(recipes[0].seed, recipes[1].seed);
  for (const auto& r : recipes) {
    Samples s = SoundRecipes::render(r);
    // Holds for the looped hum as well: its crossfade must not change the length.
    EXPECT_EQ(static_cast<int>(s.size()), r.frames) << r.path;
    // Neither recipe sets "normalize", so this also checks that scaling to -3 dB is the default.
    EXPECT_NEAR(peak(s), std::pow(10.0, -3.0 / 20.0), 1e-6) << r.path;
  }
  // Two renders must match exactly, noise layer included, so the result may depend on nothing but
  // the recipe.
  EXPECT_EQ(SoundRecipes::render(recipes[0]), SoundRecipes::render(recipes[0]));
}

TEST(SoundRecipes, MalformedRecipesNameTheirFault) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is a fragment that the error text must contain, so wording around it may change.
  // The last case is the edge of its range: a spread of 1 would let a pitch factor reach 0.
  const Case cases[] = {
      {"{", "test.json: "},
      {R"({"sound": []})", "no \"sounds\" list"},
      {R"({"sounds": [{"length": 1, "layers": [{"source": "noise"}]}]})", "needs a \"path\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "layers": [{"source": "noise"}]}]})", "positive \"length\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": []}]})", "non-empty \"layers\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": [{"source": "kazoo"}]}]})", "layer \"source\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": [{"source": "noise", "filter": {"type": "comb"}}]}]})",
       "filter \"type\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": "long", "layers": [{"source": "noise"}]}]})",
       "\"length\" must be a number"},
      {R"({"sounds": [{"path": "assets/a{i}.ogg", "length": 1, "layers": [{"source": "noise"}]}]})",
       "needs a \"count\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "count": 2, "length": 1, "layers": [{"source": "noise"}]}]})",
       "needs \"{i}\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": [{"source": "voice", "formants": [[0, 1, 1]]}]}]})",
       "a formant is"},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": [{"source": "sine", "tremolo": [5, 2]}]}]})",
       "\"tremolo\" is"},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": [{"source": "sine", "notes": [0, 4]}]}]})",
       "need a \"repeat\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": [{"source": "sine", "repeat": {"count": 3}}]}]})",
       "needs \"every\""},
      {R"({"sounds": [{"path": "assets/a.ogg", "length": 1, "layers": [{"source": "sine", "repeat": {"count": 0.5}}]}]})",
       "a repeat \"count\""},
      {R"({"sounds": [{"path": "assets/a{i}.ogg", "count": 2, "pitchSpread": 1, "length": 1, "layers": [{"source": "sine"}]}]})",
       "a spread must be below 1"},
  };
  for (const Case& c : cases) {
    try {
      SoundRecipes::parse(c.json, "test.json");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      // Prints the actual text on a mismatch, which shows when a recipe was refused for another
      // reason than the one expected.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace assetgen
