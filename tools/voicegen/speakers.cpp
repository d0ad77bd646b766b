/*
 * Turns a line of text into mono samples and timed mouth shapes with one of two synthesizers,
 * picked by the voice's synth field. Speak starts the chosen library on first use and notes that
 * in State, together with the flite voices registered so far, so later lines reuse them. The flite
 * path sends the text through PlainText and takes its shapes from the segment timings; the espeak
 * path gathers samples in a callback and has ShapesOfSound work out the shapes. Both paths meet at
 * one check for empty samples.
 */
#include "tools/voicegen/speakers.h"

#include <espeak-ng/speak_lib.h>
#include <flite/flite.h>

#include <algorithm>
#include <cstdlib>
#include <map>

extern "C" {
// Declared by hand with C linkage. Another flite voice needs its function declared here and its
// name added to RegisterFlite.
cst_voice* register_cmu_us_kal(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace voicegen {

struct Speakers::State {
  bool fliteReady = false;
  std::map<std::string, cst_voice*> fliteVoices;
  int espeakRate = 0;  // 0: not started
};

Speakers::Speakers() : m_state(std::make_unique<State>()) {}

// espeakRate is above 0 only after a successful start, so espeak is not terminated without one.
// The destructor is defined here because unique_ptr needs the complete State to delete it.
Speakers::~Speakers() {
  if (m_state->espeakRate > 0) espeak_Terminate();
}

std::string PlainText(const std::string& utf8) {
  static const std::map<std::string, std::string> kPlain = {
      {"\u2018", "'"}, {"\u2019", "'"}, {"\u201C", "\""}, {"\u201D", "\""}, {"\u2013", "-"}, {"\u2014", ", "},
      {"\u2026", "..."}, {"\u00E9", "e"}, {"\u00E8", "e"}, {"\u00EA", "e"}, {"\u00E1", "a"}, {"\u00E0", "a"},
      {"\u00E2", "a"}, {"\u00F1", "n"}, {"\u00F6", "o"}, {"\u00F3", "o"}, {"\u00FC", "u"}, {"\u00ED", "i"},
      {"\u00E7", "c"}, {"\u00EF", "i"}};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte gives the length: é is C3 A9, so two bytes become one e. A stray continuation
    // byte counts as one and turns into a blank. If the text ends inside a character, substr stops
    // at the end and i passes it, which ends the loop.
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    auto found = kPlain.find(utf8.substr(i, length));
    out += found == kPlain.end() ? std::string(" ") : found->second;
    i += length;
  }
  return out;
}

namespace {

cst_voice* RegisterFlite(const std::string& name) {
  if (name == "kal") return register_cmu_us_kal(nullptr);
  if (name == "kal16") return register_cmu_us_kal16(nullptr);
  if (name == "awb") return register_cmu_us_awb(nullptr);
  if (name == "rms") return register_cmu_us_rms(nullptr);
  if (name == "slt") return register_cmu_us_slt(nullptr);
  return nullptr;
}

// espeak calls this with one piece of sound after another, and with a null wave at the end.
// user_data is the vector Speak passes to espeak_Synth; returning 0 lets the synthesis go on.
int CollectSamples(short* wave, int count, espeak_EVENT* events) {
  if (!wave || count <= 0 || !events) return 0;
  auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
  if (out) out->insert(out->end(), wave, wave + count);
  return 0;
}

}  // namespace

bool Speakers::Speak(const VoiceSpec& voice, const std::string& text, Spoken& out, std::string& error) {
  // The espeak callback appends, so samples left from an earlier line would stay in front of the
  // new ones.
  out = Spoken{};
  if (voice.synth == Synth::Flite) {
    if (!m_state->fliteReady) {
      flite_init();
      m_state->fliteReady = true;
    }
    // A reference into the map: registering through it stores the voice for later lines. An
    // unknown name leaves a null entry, so it is looked up again next time.
    cst_voice*& speaker = m_state->fliteVoices[voice.voice];
    if (!speaker) speaker = RegisterFlite(voice.voice);
    if (!speaker) {
      error = "flite has no voice \"" + voice.voice + "\"";
      return false;
    }
    // The settings live on the voice: set (or clear) them for every line.
    if (voice.rate != "-")
      feat_set_float(speaker->features, "duration_stretch", std::strtof(voice.rate.c_str(), nullptr));
    else
      feat_remove(speaker->features, "duration_stretch");
    if (voice.pitch != "-")
      feat_set_float(speaker->features, "int_f0_target_mean", std::strtof(voice.pitch.c_str(), nullptr));
    else
      feat_remove(speaker->features, "int_f0_target_mean");
    cst_utterance* utterance = flite_synth_text(PlainText(text).c_str(), speaker);
    cst_wave* wave = utterance ? utt_wave(utterance) : nullptr;
    if (wave && wave->num_samples > 0 && wave->num_channels == 1) {
      out.rate = wave->sample_rate;
      // The wave belongs to the utterance, so the samples are copied before delete_utterance.
      out.samples.assign(wave->samples, wave->samples + wave->num_samples);
      for (cst_item* s = relation_head(utt_relation(utterance, "Segment")); s; s = item_next(s))
        out.shapes.push_back(TimedShape{ShapeOfPhone(item_feat_string(s, "name")), item_feat_float(s, "end")});
    }
    if (utterance) delete_utterance(utterance);
    // The closing pause is cut from the sound: the lips end with it.
    const double length = out.rate > 0 ? static_cast<double>(out.samples.size()) / out.rate : 0;
    // With 2.0 s of sound, ends of 1.9 and 2.2 become 1.9 and 2.0; a last end that falls short is
    // moved out to the full length.
    for (TimedShape& shape : out.shapes) shape.end = std::min(shape.end, length);
    if (!out.shapes.empty()) out.shapes.back().end = length;
  } else {
    if (m_state->espeakRate == 0) {
      m_state->espeakRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
      if (m_state->espeakRate <= 0) {
        // Back to 0, so the next call tries to start again.
        m_state->espeakRate = 0;
        error = "espeak-ng cannot start";
        return false;
      }
      espeak_SetSynthCallback(CollectSamples);
    }
    if (espeak_SetVoiceByName(voice.voice.c_str()) != EE_OK) {
      error = "espeak-ng has no voice \"" + voice.voice + "\"";
      return false;
    }
    // A new voice sets its own pitch and rate; ours come after it.
    if (voice.pitch != "-") espeak_SetParameter(espeakPITCH, std::atoi(voice.pitch.c_str()), 0);
    if (voice.rate != "-") espeak_SetParameter(espeakRATE, std::atoi(voice.rate.c_str()), 0);
    out.rate = m_state->espeakRate;
    // The size includes the closing zero. The text goes in as UTF-8, without PlainText.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &out.samples);
    espeak_Synchronize();
    out.shapes = ShapesOfSound(out.samples.data(), out.samples.size(), out.rate);
  }
  if (out.samples.empty()) {
    error = "nothing was said";
    return false;
  }
  return true;
}

}  // namespace voicegen
