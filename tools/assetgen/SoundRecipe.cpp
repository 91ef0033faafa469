/*
 * Turns JSON descriptions of sounds into checked recipes, and one recipe into samples. Parsing
 * does the type and range checks and expands an entry with a count into one recipe per variant, so
 * rendering has no error path of its own. Rendering builds each play of a layer from source,
 * filters, tremolo and envelope, adds it to a common mix, then finishes that as a loop or a
 * one-shot. One random generator, seeded from the recipe, runs through the layers in order, so a
 * change in how many draws one layer takes alters the random material after it.
 */
#include "SoundRecipe.hpp"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

using Value = rapidjson::Value;

// Typed access to JSON members, with `where` as the prefix of each error. A missing key gives the
// fallback, but a key that is present with the wrong type, JSON null included, fails.
struct RecipeReader {
  std::string where;
  [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(where + ": " + what); }

  const Value* member(const Value& obj, const char* key) const {
    // FindMember, because rapidjson's operator[] asserts when the key is missing. The pointer
    // returned leads into the parsed document and is good only while that lives.
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
  }
  double number(const Value& obj, const char* key, double fallback) const {
    const Value* v = member(obj, key);
    if (!v) return fallback;
    if (!v->IsNumber()) fail(std::string("\"") + key + "\" must be a number");
    double d = v->GetDouble();
    if (!std::isfinite(d)) fail(std::string("\"") + key + "\" must be finite");
    return d;
  }
  // Zero passes. Callers that divide by the value must test for zero themselves, as parseFilter
  // does.
  double positive(const Value& obj, const char* key, double fallback) const {
    double d = number(obj, key, fallback);
    if (d < 0) fail(std::string("\"") + key + "\" must not be negative");
    return d;
  }
  std::string text(const Value& obj, const char* key, const std::string& fallback) const {
    const Value* v = member(obj, key);
    if (!v) return fallback;
    if (!v->IsString()) fail(std::string("\"") + key + "\" must be a string");
    return v->GetString();
  }
};

// Each field's default doubles as its fallback, so {"decay": 0.3} keeps the 0.002 s attack and the
// 0.005 s release.
Envelope parseEnvelope(const RecipeReader& r, const Value& v) {
  Envelope e;
  if (!v.IsObject()) r.fail("\"envelope\" must be an object");
  e.delay = r.positive(v, "delay", e.delay);
  e.attack = r.positive(v, "attack", e.attack);
  e.hold = r.positive(v, "hold", e.hold);
  e.decay = r.positive(v, "decay", e.decay);
  e.sustain = r.positive(v, "sustain", e.sustain);
  e.release = r.positive(v, "release", e.release);
  return e;
}

FilterStep parseFilter(const RecipeReader& r, const Value& v) {
  if (!v.IsObject()) r.fail("a filter must be an object");
  FilterStep f;
  std::string type = r.text(v, "type", "");
  if (type == "lowpass")
    f.kind = FilterStep::Kind::LOWPASS;
  else if (type == "highpass")
    f.kind = FilterStep::Kind::HIGHPASS;
  else if (type == "bandpass")
    f.kind = FilterStep::Kind::BANDPASS;
  else
    r.fail("filter \"type\" must be lowpass, highpass or bandpass");
  f.freq = r.positive(v, "freq", f.freq);
  f.q = r.positive(v, "q", f.q);
  // `positive` lets zero through, but the filter design divides by q, so zero is turned away here.
  if (f.freq <= 0 || f.q <= 0) r.fail("a filter needs a positive \"freq\" and \"q\"");
  return f;
}

SoundLayer parseLayer(const RecipeReader& r, const Value& v) {
  if (!v.IsObject()) r.fail("a layer must be an object");
  SoundLayer l;
  std::string src = r.text(v, "source", "");
  if (src == "noise")
    l.source = SoundLayer::Source::NOISE;
  else if (src == "brown")
    l.source = SoundLayer::Source::BROWN;
  else if (src == "dust")
    l.source = SoundLayer::Source::DUST;
  else if (src == "voice")
    l.source = SoundLayer::Source::VOICE;
  else {
    // waveNamed's own error does not say which recipe is at fault, so it is caught and raised
    // again with the entry's name and the full list of sources.
    try {
      l.wave = waveNamed(src);
    } catch (const std::runtime_error&) {
      r.fail("layer \"source\" must be noise, brown, dust, voice, sine, triangle, square or saw");
    }
    l.source = SoundLayer::Source::TONE;
  }
  l.freq = r.positive(v, "freq", l.freq);
  l.freqEnd = r.positive(v, "freqEnd", 0);
  // Both oscillators compute their glide as a ratio to the start frequency, so it cannot be zero.
  // Noise and dust ignore it.
  if ((l.source == SoundLayer::Source::TONE || l.source == SoundLayer::Source::VOICE) && l.freq <= 0)
    r.fail("a tone or voice needs a positive \"freq\"");
  l.density = r.positive(v, "density", l.density);
  // Read with `number`, not `positive`: a negative gain is allowed and mixes the layer in with its
  // polarity flipped.
  l.gain = r.number(v, "gain", 1);
  l.start = r.positive(v, "start", 0);
  l.length = r.positive(v, "length", 0);
  if (const Value* f = r.member(v, "formants")) {
    if (!f->IsArray()) r.fail("\"formants\" must be a list of [freq, q, gain]");
    for (const auto& fm : f->GetArray()) {
      // The tests run left to right and stop at the first failure, so size and types are known
      // before an element is read as a double.
      if (!fm.IsArray() || fm.Size() != 3 || !fm[0].IsNumber() || !fm[1].IsNumber() || !fm[2].IsNumber() ||
          fm[0].GetDouble() <= 0 || fm[1].GetDouble() <= 0)
        r.fail("a formant is [freq, q, gain] with a positive freq and q");
      l.formants.push_back({fm[0].GetDouble(), fm[1].GetDouble(), fm[2].GetDouble()});
    }
  }
  if (const Value* vib = r.member(v, "vibrato")) {
    if (!vib->IsArray() || vib->Size() != 2 || !(*vib)[0].IsNumber() || !(*vib)[1].IsNumber())
      r.fail("\"vibrato\" is [hz, semitones]");
    l.vibratoHz = (*vib)[0].GetDouble();
    l.vibratoSemitones = (*vib)[1].GetDouble();
  }
  if (const Value* trem = r.member(v, "tremolo")) {
    // A depth above 1 would turn the gain negative at the bottom of the wobble: 1.5 gives 1 - 1.5
    // = -0.5.
    if (!trem->IsArray() || trem->Size() != 2 || !(*trem)[0].IsNumber() || !(*trem)[1].IsNumber() ||
        (*trem)[0].GetDouble() <= 0 || (*trem)[1].GetDouble() < 0 || (*trem)[1].GetDouble() > 1)
      r.fail("\"tremolo\" is [hz, depth] with a positive hz and a depth from 0 to 1");
    l.tremoloHz = (*trem)[0].GetDouble();
    l.tremoloDepth = (*trem)[1].GetDouble();
  }
  if (const Value* notes = r.member(v, "notes")) {
    if (!notes->IsArray() || notes->Empty()) r.fail("\"notes\" is a non-empty list of semitones");
    for (const auto& n : notes->GetArray()) {
      if (!n.IsNumber()) r.fail("\"notes\" is a non-empty list of semitones");
      l.notes.push_back(n.GetDouble());
    }
    // Must come before "repeat" is read, where this number is the default count: notes [0, 4, 7]
    // with only "every" given play three times.
    l.repeat = static_cast<int>(l.notes.size());
  }
  if (const Value* rep = r.member(v, "repeat")) {
    if (!rep->IsObject()) r.fail("\"repeat\" must be an object");
    double count = r.positive(*rep, "count", l.repeat);
    // Checked as a double, so 2.5 is refused instead of being cut to 2 by the cast.
    if (count < 1 || count > 1000 || count != std::floor(count))
      r.fail("a repeat \"count\" is a whole number from 1 to 1000");
    l.repeat = static_cast<int>(count);
    l.every = r.positive(*rep, "every", 0);
    l.jitter = r.positive(*rep, "jitter", 0);
    l.repeatGain = r.positive(*rep, "gain", 1);
    // Jitter alone is enough, since it already spreads the starts. With neither, the repetitions
    // would pile up on one frame.
    if (l.repeat > 1 && l.every <= 0 && l.jitter <= 0) r.fail("a repeated layer needs \"every\" or \"jitter\"");
  } else if (l.repeat > 1) {
    r.fail("\"notes\" need a \"repeat\" with \"every\"");
  }
  // One filter object or a list of them. List order is kept, and is the order in which they are
  // applied.
  if (const Value* f = r.member(v, "filter")) {
    if (f->IsArray()) {
      for (const auto& step : f->GetArray()) l.filters.push_back(parseFilter(r, step));
    } else {
      l.filters.push_back(parseFilter(r, *f));
    }
  }
  if (const Value* e = r.member(v, "envelope")) l.envelope = parseEnvelope(r, *e);
  return l;
}

std::string replaceIndex(std::string path, int i) {
  size_t at = path.find("{i}");
  if (at != std::string::npos) path.replace(at, 3, std::to_string(i));
  return path;
}

}  // namespace

std::vector<SoundRecipe> SoundRecipes::parse(std::string_view json, std::string_view fileName) {
  rapidjson::Document doc;
  // The length is passed because a string_view need not end in a NUL.
  doc.Parse(json.data(), json.size());
  if (doc.HasParseError())
    throw std::runtime_error(std::string(fileName) + ": " + rapidjson::GetParseError_En(doc.GetParseError()) +
                             " at offset " + std::to_string(doc.GetErrorOffset()));
  if (!doc.IsObject() || !doc.HasMember("sounds") || !doc["sounds"].IsArray())
    throw std::runtime_error(std::string(fileName) + ": no \"sounds\" list");
  std::vector<SoundRecipe> out;
  int index = 0;
  for (const auto& entry : doc["sounds"].GetArray()) {
    // Until the path is known, errors name the entry by its position, counted from 0.
    RecipeReader r{std::string(fileName) + ", sound " + std::to_string(index++)};
    if (!entry.IsObject()) r.fail("must be an object");
    SoundRecipe base;
    base.path = r.text(entry, "path", "");
    if (base.path.empty()) r.fail("needs a \"path\"");
    r.where = std::string(fileName) + ", " + base.path;
    base.rate = static_cast<int>(r.positive(entry, "rate", RATE));
    if (base.rate < 8000 || base.rate > 48000) r.fail("\"rate\" must be 8000 to 48000");
    double length = r.positive(entry, "length", 0);
    base.frames = framesOf(length, base.rate);
    // Tests frames, not seconds: 0.00001 s at 22050 Hz is 0.22 frames, which rounds to 0 and is
    // refused.
    if (base.frames <= 0) r.fail("needs a positive \"length\" in seconds");
    base.seed = static_cast<uint64_t>(r.positive(entry, "seed", 1));
    base.quality = static_cast<float>(r.number(entry, "quality", base.quality));
    // On when absent. When present, only a JSON true keeps it on.
    base.normalize = !r.member(entry, "normalize") || (entry["normalize"].IsBool() && entry["normalize"].GetBool());
    if (const Value* loop = r.member(entry, "loop")) {
      if (!loop->IsObject()) r.fail("\"loop\" must be an object");
      // The object's presence makes the loop, so {} loops with a 0.05 s crossfade, and an explicit
      // 0 still loops because render tests for >= 0.
      base.loopCrossfade = r.positive(*loop, "crossfade", 0.05);
    }
    const Value* layers = r.member(entry, "layers");
    if (!layers || !layers->IsArray() || layers->Empty()) r.fail("needs a non-empty \"layers\" list");
    for (const auto& l : layers->GetArray()) base.layers.push_back(parseLayer(r, l));

    int count = static_cast<int>(r.positive(entry, "count", 0));
    double spread = r.positive(entry, "pitchSpread", 0);
    double envelopeSpread = r.positive(entry, "envelopeSpread", 0);
    // Keeps the variant factors above zero: `bipolar` lies in [-1, 1), so a spread of 0.2 gives
    // factors from 0.8 to just under 1.2.
    if (spread >= 1 || envelopeSpread >= 1) r.fail("a spread must be below 1");
    if (count == 0) {
      if (base.path.find("{i}") != std::string::npos) r.fail("\"{i}\" in the path needs a \"count\"");
      out.push_back(std::move(base));
      continue;
    }
    if (base.path.find("{i}") == std::string::npos) r.fail("\"count\" needs \"{i}\" in the path");
    // Separate from the generators that make the sound. Each variant takes two draws in turn, even
    // when a spread is 0, so raising "count" leaves the earlier variants as they were.
    Rng variants(base.seed * 7919 + 17);
    for (int i = 1; i <= count; ++i) {
      SoundRecipe v = base;
      v.path = replaceIndex(base.path, i);
      // Gives each variant its own noise: with base seed 1, variant 1 gets 1000004 and variant 2
      // gets 2000007.
      v.seed = base.seed + static_cast<uint64_t>(i) * 1000003ull;
      v.pitch = 1 + spread * variants.bipolar();
      v.envelopeScale = 1 + envelopeSpread * variants.bipolar();
      out.push_back(std::move(v));
    }
  }
  return out;
}

namespace {

// Scales the times only. `sustain` is a level, so it stays.
Envelope stretched(Envelope e, double k) {
  e.delay *= k;
  e.attack *= k;
  e.hold *= k;
  e.decay *= k;
  e.release *= k;
  return e;
}

void tremolo(Samples& s, int rate, double hz, double depth) {
  for (size_t i = 0; i < s.size(); ++i) {
    // The cosine starts at its top, so each play begins at full gain and is quietest half a period
    // later. Depth 0.4 moves the gain between 1 and 0.6.
    double wobble = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
    s[i] = static_cast<float>(s[i] * (1.0 - depth * (1.0 - wobble)));
  }
}

// One play of a layer: `frames` long, every frequency times `pitch`.
Samples renderLayer(const SoundLayer& l, int rate, int frames, double pitch, double envelopeScale, Rng& rng) {
  // A missing glide stays 0, which the oscillators read as "hold f0". Scaling both ends keeps the
  // glide's interval.
  double f0 = l.freq * pitch, f1 = l.freqEnd > 0 ? l.freqEnd * pitch : 0;
  Samples s;
  switch (l.source) {
    case SoundLayer::Source::NOISE:
      s = whiteNoise(frames, rng);
      break;
    case SoundLayer::Source::BROWN:
      s = brownNoise(frames, rng);
      break;
    case SoundLayer::Source::DUST:
      s = dust(frames, rate, l.density, rng);
      break;
    case SoundLayer::Source::TONE:
      // The random start phase takes one draw per play, so repeated tones do not begin at the same
      // point of the wave.
      s = tone(frames, rate, l.wave, f0, f1, rng.uniform());
      break;
    case SoundLayer::Source::VOICE: {
      std::vector<Formant> fm = l.formants;
      // Scaled in a copy, as the layer is const and is played again at other pitches.
      for (auto& f : fm) f.freq *= pitch;
      s = voice(frames, rate, f0, f1, fm, l.vibratoHz, l.vibratoSemitones);
      break;
    }
  }
  for (const FilterStep& f : l.filters) {
    // Filters follow the pitch too, so a variant or note shifts the layer's colour along with its
    // tone.
    double freq = f.freq * pitch;
    switch (f.kind) {
      case FilterStep::Kind::LOWPASS:
        lowpass(s, rate, freq, f.q);
        break;
      case FilterStep::Kind::HIGHPASS:
        highpass(s, rate, freq, f.q);
        break;
      case FilterStep::Kind::BANDPASS:
        bandpass(s, rate, freq, f.q);
        break;
    }
  }
  if (l.tremoloHz > 0 && l.tremoloDepth > 0) tremolo(s, rate, l.tremoloHz, l.tremoloDepth);
  // After the filters, so that the release also fades their ringing. Shaped first, a resonant
  // filter could still be sounding at the cut.
  shape(s, rate, stretched(l.envelope, envelopeScale));
  return s;
}

}  // namespace

Samples SoundRecipes::render(const SoundRecipe& recipe) {
  const int rate = recipe.rate;
  // A loop needs material beyond its end to fade into its start: 0.05 s at 22050 Hz adds 1103
  // frames.
  const int extra = recipe.loopCrossfade >= 0 ? framesOf(recipe.loopCrossfade, rate) : 0;
  const int total = recipe.frames + extra;
  Samples mix(static_cast<size_t>(total), 0.0f);
  Rng rng(recipe.seed);
  for (const SoundLayer& l : recipe.layers) {
    double gain = l.gain;
    // The gain changes in the loop header, so repetitions skipped by `continue` still count. A
    // repeatGain of 0.5 gives 1, 0.5, 0.25.
    for (int k = 0; k < l.repeat; ++k, gain *= l.repeatGain) {
      double start = l.start + k * l.every * recipe.envelopeScale;
      // Added to the regular grid position, so jitter does not build up from one repetition to the
      // next.
      if (l.jitter > 0) start += l.jitter * rng.uniform();
      int at = framesOf(start, rate);
      // Not a `break`: with jitter, a later repetition may still land inside the sound.
      if (at >= total) continue;
      // Capped at the room left, so mixInto never has to grow the mix.
      int frames = l.length > 0 ? std::min(framesOf(l.length * recipe.envelopeScale, rate), total - at) : total - at;
      if (frames <= 0) continue;
      double pitch = recipe.pitch;
      // Twelve semitones double the pitch. With three notes, repetition 4 plays notes[1].
      if (!l.notes.empty()) pitch *= std::pow(2.0, l.notes[static_cast<size_t>(k) % l.notes.size()] / 12.0);
      mixInto(mix, renderLayer(l, rate, frames, pitch, recipe.envelopeScale, rng), gain, at);
    }
  }
  setLength(mix, total);
  if (recipe.loopCrossfade >= 0) {
    // No lead-in or end fades here: they would be heard as a gap at each turn of the loop.
    loopSeamless(mix, recipe.frames, extra);
  } else {
    // Before declick, because the shift drops the last frames and the fade-out must act on the new
    // end.
    leadIn(mix, rate);
    declick(mix, rate);
  }
  // Last, since the crossfade and the fades can change the peak.
  if (recipe.normalize) normalizePeak(mix);
  return mix;
}

}  // namespace assetgen
