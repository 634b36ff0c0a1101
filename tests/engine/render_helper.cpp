/*
 * Renders a synth engine block by block into stereo vectors and measures the result: first onset,
 * peak, RMS, onset lists and pitch by normalised autocorrelation. EngineFixture owns one engine
 * from construction to destruction. Notes are plain parameter writes (note number, velocity, gate)
 * that take effect on the next Render. Pitch is found coarsely as the first strong correlation
 * peak, then refined over growing runs of whole periods.
 */
#include "tests/engine/render_helper.h"

#include <algorithm>
#include <cmath>

namespace EngineTest {

// The forced voice path is in effect only while Create runs. Restoring Automatic afterwards keeps
// it from reaching engines created later.
EngineFixture::EngineFixture(double sampleRate, Engine::VoicePath path) {
  Engine::ForceVoicePath(path);
  engine_ = SynthEngine::Create(sampleRate);
  Engine::ForceVoicePath(Engine::VoicePath::Automatic);
}

std::vector<Engine::VoicePath> AvailableVoicePaths() {
  if (!Engine::WidePathAvailable()) return {Engine::VoicePath::Baseline};
  return {Engine::VoicePath::Wide, Engine::VoicePath::Baseline};
}

EngineFixture::~EngineFixture() {
  SynthEngine::Destroy(engine_);
}

// Values are written in list order, so a later entry for the same index wins.
void EngineFixture::Set(std::initializer_list<std::pair<int, double>> values) {
  for (const auto& [index, value] : values)
    Set(index, value);
}

// The gate is written last, after the note number and velocity it sounds with.
void EngineFixture::NoteOn(int voice, double note, double velocity) {
  using namespace EngineParam;
  Set(VoiceParam(voice, NoteNumber), note);
  Set(VoiceParam(voice, NoteVelocity), velocity);
  Set(VoiceParam(voice, NoteGate), 1.0);
}

void EngineFixture::NoteOff(int voice) {
  Set(EngineParam::VoiceParam(voice, EngineParam::NoteGate), 0.0);
}

// The input buffers stay zero. The output buffers are reused, so only the first n samples of each
// block are appended. For example, with a blockSize of 1024, 4100 frames take four full blocks and
// one of 4 samples. Only the last Perform result is returned, and 0 when frames is not positive.
int32_t EngineFixture::Render(int32_t frames, Stereo& into, int32_t blockSize) {
  std::vector<double> left(blockSize), right(blockSize), inLeft(blockSize), inRight(blockSize);
  double* inputs[2] = {inLeft.data(), inRight.data()};
  double* outputs[2] = {left.data(), right.data()};
  int32_t result = 0;
  for (int32_t done = 0; done < frames; done += blockSize) {
    const int32_t n = std::min(blockSize, frames - done);
    result = SynthEngine::Perform(engine_, inputs, 2, outputs, 2, n);
    into.left.insert(into.left.end(), left.begin(), left.begin() + n);
    into.right.insert(into.right.end(), right.begin(), right.begin() + n);
  }
  return result;
}

Stereo EngineFixture::Render(int32_t frames, int32_t blockSize) {
  Stereo out;
  Render(frames, out, blockSize);
  return out;
}

namespace {

// This is normalised to -1..1 over pairs with i + lag < end. It gives 0 when either part is silent
// or no pair fits.
double Correlation(const std::vector<double>& x, size_t begin, size_t end, size_t lag) {
  double sum = 0.0, energyA = 0.0, energyB = 0.0;
  for (size_t i = begin; i + lag < end; ++i) {
    sum += x[i] * x[i + lag];
    energyA += x[i] * x[i];
    energyB += x[i + lag] * x[i + lag];
  }
  const double norm = std::sqrt(energyA * energyB);
  return norm > 0 ? sum / norm : 0.0;
}

// Lag of the correlation peak near `around`, refined by a parabola through three lags.
double PeakLag(const std::vector<double>& x, size_t begin, size_t end, size_t around,
               size_t reach) {
  size_t best = around;
  double bestValue = -2.0;
  // The window is clamped at lag 1, so best - 1 never underflows.
  for (size_t lag = around > reach ? around - reach : 1; lag <= around + reach; ++lag) {
    const double c = Correlation(x, begin, end, lag);
    if (c > bestValue) {
      bestValue = c;
      best = lag;
    }
  }
  const double left = Correlation(x, begin, end, best - 1);
  const double right = Correlation(x, begin, end, best + 1);
  // The parabola's vertex moves best toward the larger neighbour. For example, left 0.8, best 0.9
  // and right 0.85 give a curvature of -0.15 and a shift of 0.5·(-0.05)/(-0.15) ≈ +0.17. A
  // non-negative curvature is not a maximum, so the whole lag is kept.
  const double curvature = left - 2 * bestValue + right;
  return curvature < 0 ? best + 0.5 * (left - right) / curvature : static_cast<double>(best);
}

}  // namespace

double PitchFrequency(const std::vector<double>& signal, double sampleRate, size_t begin,
                      size_t end) {
  end = std::min(end, signal.size());
  // The lags span pitches from 20 Hz to 4000 Hz. At 22050 Hz that is lags 5..1102, and at least
  // 2204 samples after begin are needed, or the result is 0.
  const size_t minLag = static_cast<size_t>(sampleRate / 4000);
  const size_t maxLag = static_cast<size_t>(sampleRate / 20);
  if (end < begin + 2 * maxLag) return 0.0;
  const size_t window = begin + 2 * maxLag;
  std::vector<double> correlation(maxLag + 1, 0.0);
  double best = 0.0;
  for (size_t lag = minLag; lag <= maxLag; ++lag) {
    correlation[lag] = Correlation(signal, begin, window, lag);
    best = std::max(best, correlation[lag]);
  }
  size_t period = 0;
  for (size_t lag = minLag + 1; lag < maxLag; ++lag) {
    const double c = correlation[lag];
    // The first local maximum within 90% of the best is taken, so a multiple of the period, which
    // correlates about as well, is not picked.
    if (c >= 0.9 * best && c >= correlation[lag - 1] && c >= correlation[lag + 1]) {
      period = lag;
      break;
    }
  }
  if (period == 0) return 0.0;
  // Refine over more and more whole periods, each step searching close to the last estimate.
  double estimate = PeakLag(signal, begin, end, period, 1);
  const size_t maxPeriods = std::max<size_t>(1, (end - begin) / 2 / period);
  // For example, at 22050 Hz over samples 500..11025 with a period of 50, maxPeriods is 105. The
  // estimate is refined at 8, 64, then 105 periods, and dividing by m shrinks the lag error
  // m-fold.
  for (size_t periods = 8; periods < maxPeriods * 8; periods *= 8) {
    const size_t m = std::min(periods, maxPeriods);
    const size_t around = static_cast<size_t>(std::lround(estimate * static_cast<double>(m)));
    estimate = PeakLag(signal, begin, end, around, 3) / static_cast<double>(m);
    if (m == maxPeriods) break;
  }
  return sampleRate / estimate;
}

// The settings come after the noise level, so they can override it. Measuring from a quarter
// second skips the attack.
double NotePitch(const std::vector<std::pair<int, double>>& settings, int voice, double note,
                 double sampleRate) {
  EngineFixture fx(sampleRate);
  fx.Set(EngineParam::NoiseLevel, 0.0);
  for (const auto& [index, value] : settings)
    fx.Set(index, value);
  fx.NoteOn(voice, note);
  const int32_t frames = static_cast<int32_t>(sampleRate);
  const Stereo out = fx.Render(frames);
  return PitchFrequency(out.left, sampleRate, frames / 4, frames);
}

// The comparison is strictly greater than the threshold, and -1 means no sample exceeds it.
long FirstAbove(const std::vector<double>& signal, double threshold, size_t from) {
  for (size_t i = from; i < signal.size(); ++i) {
    if (std::fabs(signal[i]) > threshold) return static_cast<long>(i);
  }
  return -1;
}

double PeakBetween(const std::vector<double>& signal, size_t begin, size_t end) {
  double peak = 0.0;
  for (size_t i = begin; i < std::min(end, signal.size()); ++i) {
    peak = std::max(peak, std::fabs(signal[i]));
  }
  return peak;
}

double Rms(const std::vector<double>& signal, size_t begin, size_t end) {
  end = std::min(end, signal.size());
  if (end <= begin) return 0.0;
  double sum = 0.0;
  for (size_t i = begin; i < end; ++i)
    sum += signal[i] * signal[i];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

// Starting quiet at minGap lets a loud first sample count. Every loud sample resets the gap, so an
// onset needs minGap quiet samples before it. For example, with minGap 100, a burst after only 50
// quiet samples adds nothing.
std::vector<long> Onsets(const std::vector<double>& signal, double threshold, size_t minGap) {
  std::vector<long> onsets;
  size_t quiet = minGap;
  for (size_t i = 0; i < signal.size(); ++i) {
    if (std::fabs(signal[i]) > threshold) {
      if (quiet >= minGap) onsets.push_back(static_cast<long>(i));
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return onsets;
}

}  // namespace EngineTest
