/*
 * Mixes one sound definition at a time, two square tones and noise, into a sample buffer. Start
 * loads the definition's levels, periods and counters; Render then makes the samples, advancing
 * the noise for each one when it is in use and calling Update once per UpdateInterval samples to
 * move the sweeps. All progress is kept in the object, so a sound can continue over several Render
 * calls. When Render returns before `end`, the definition is finished or there is none, and
 * another can be started from that position.
 */
#include "musiclib/soundeffect.h"

#include <algorithm>

#include "musiclib/sounddevice.h"
#include "musiclib/waveforms.h"

namespace sonnik {

namespace {

constexpr std::uint32_t kToneStepLimit = 65536;    // bit 15 of the phase no longer changes
constexpr std::uint32_t kNoiseStepLimit = 262144;  // four noise units a sample
constexpr std::int32_t kVolumeLevelLimit = 0xFFF;  // volume 15 and 15/16 of a step
constexpr std::uint32_t kNoisePeriodMask = 0x1FFFFF;

// The 32-bit sum, wrapping as the period registers do.
std::int32_t AddWrapping(std::int32_t a, std::int32_t b) {
  // Added as unsigned because signed overflow is undefined in C++.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Fixed16(std::int32_t whole) { return static_cast<std::int32_t>(std::int64_t{whole} * 65536); }

// Tone periods below 5.5 reach their limit: period 5 would give 743032 / 11 = 67548, which is cut
// to 65536.
std::uint32_t LimitedStep(std::int32_t period, std::uint32_t limit) { return std::min(PeriodToStep(period), limit); }

}  // namespace

// Takes a period with 16 fraction bits and keeps one of them: period 100 becomes 200, and 743032 /
// 201 gives step 3696. The added 1 keeps the divisor above zero for period 0.
std::uint32_t PeriodToStep(std::int32_t period) {
  const std::uint32_t p = period < 0 ? 0u : static_cast<std::uint32_t>(period);
  return 743032u / ((p >> 15) + 1u);
}

TSoundEffect::TSoundEffect(NoisePeriodGenerator& noise, std::uint8_t output_shift)
    : OutputShift(output_shift), noise_(noise) {}

// The counter gets one more than the count because Update decrements before it tests: a count of 4
// gives four sweep steps, and the fifth update restarts or ends the sweep.
void TSoundEffect::RestartVolume(int k) {
  const auto& vol = Definition->Volumes[k];
  VolumeLevel[k] = static_cast<std::int16_t>(vol.VolStart * 256);
  ToneAmp[k] = LevelCurve[std::clamp<int>(vol.VolStart, 0, 15)] * 16;
  VolCountLeft[k] = vol.VolCount + 1;
}

void TSoundEffect::RestartTone(int k) {
  const auto& tone = Definition->Tones[k];
  TonePeriod[k] = Fixed16(tone.ToneStart);
  ToneCountLeft[k] = tone.ToneCount + 1;
}

void TSoundEffect::Start(const TSoundDefinition* definition) {
  Definition = definition;
  TicksLeft = definition ? definition->Duration : 0;
  UpdateCountdown = UpdateInterval;
  if (!definition) return;
  const TSoundDefinition& d = *definition;
  for (int k = 0; k < 2; ++k) {
    const auto& vol = d.Volumes[k];
    RestartVolume(k);
    VolSweepOn[k] = vol.VolCount > 0 && vol.VolDelta != 0;
    // The delta is the change over the whole sweep: 8 volume steps in 32 updates make 64, a
    // quarter step, per update.
    if (VolSweepOn[k]) VolumeSweep[k] = static_cast<std::int16_t>(vol.VolDelta * 256 / vol.VolCount);

    const auto& tone = d.Tones[k];
    RestartTone(k);
    // A count of 0 silences the tone even without a sweep; a count above 0 with a delta of 0 holds
    // a steady pitch.
    ToneOn[k] = tone.ToneCount > 0;
    ToneSweepOn[k] = tone.ToneCount > 0 && tone.ToneDelta != 0;
    if (ToneSweepOn[k]) ToneSweep[k] = Fixed16(tone.ToneDelta) / tone.ToneCount;
    ToneStep[k] = LimitedStep(TonePeriod[k], kToneStepLimit);
    TonePhase[k] = 0;
  }
  NoisePeriod = Fixed16(d.NoiseStart);
  NoiseCountLeft = d.NoiseCount + 1;
  NoiseSweepOn = d.NoiseCount > 0;
  NoiseCounter = noise_.Next();
  NoiseBit = 1;
  NoisePhase = 0;
  NoiseStep = LimitedStep(NoisePeriod, kNoiseStepLimit);
  NoiseWhole = 0;
  if (NoiseSweepOn) NoiseSweep = Fixed16(d.NoiseDelta) / d.NoiseCount;
  // The edges' state carries over from the definition before, so a chain
  // joins without a click.
}

void TSoundEffect::Update() {
  const TSoundDefinition& d = *Definition;
  for (int k = 0; k < 2; ++k) {
    if (!VolSweepOn[k]) continue;
    if (--VolCountLeft[k] <= 0) {
      if (d.Volumes[k].VolRepeat) {
        RestartVolume(k);
      } else {
        VolSweepOn[k] = false;  // the volume stays where the sweep ended
      }
      continue;
    }
    const auto level = static_cast<std::int16_t>(VolumeLevel[k] + VolumeSweep[k]);
    // Keeps the curve index `i` within 0 to 15.
    VolumeLevel[k] = static_cast<std::int16_t>(std::clamp<std::int32_t>(level, 0, kVolumeLevelLimit));
    const int i = VolumeLevel[k] >> 8;
    const int f = VolumeLevel[k] & 7;
    ToneAmp[k] = f == 0 ? LevelCurve[i] * 16 : 2 * ((8 - f) * LevelCurve[i] + f * LevelCurve[i + 1]);
  }
  for (int k = 0; k < 2; ++k) {
    if (!ToneSweepOn[k]) continue;
    if (--ToneCountLeft[k] <= 0) {
      if (d.Tones[k].ToneRepeat) {
        RestartTone(k);
      } else {
        ToneSweepOn[k] = false;
      }
    } else {
      // A falling sweep rests at period 0, and a sum that wraps to a negative value ends there
      // too.
      TonePeriod[k] = std::max(AddWrapping(TonePeriod[k], ToneSweep[k]), 0);
    }
    ToneStep[k] = LimitedStep(TonePeriod[k], kToneStepLimit);
  }
  if (NoiseSweepOn) {
    if (--NoiseCountLeft <= 0) {
      if (d.NoiseRepeat) {
        NoisePeriod = Fixed16(d.NoiseStart);
        NoiseCountLeft = d.NoiseCount + 1;
      } else {
        NoiseSweepOn = false;
      }
    } else {
      // Keeps five whole bits, so the period wraps within 0 to 31 instead of stopping: 0 plus a
      // sweep of -1 gives 31.
      NoisePeriod = static_cast<std::int32_t>(static_cast<std::uint32_t>(AddWrapping(NoisePeriod, NoiseSweep)) &
                                              kNoisePeriodMask);
    }
    NoiseStep = LimitedStep(NoisePeriod, kNoiseStepLimit);
  }
}

void TSoundEffect::StepNoise() {
  NoisePhase += NoiseStep;
  const std::uint32_t whole = NoisePhase & 0x00FF0000u;
  if (whole == NoiseWhole) return;
  // Whole noise units passed. Where bits 16 to 23 wrap this is a large
  // count, which the fallbacks below absorb.
  const std::uint32_t passed = (whole - NoiseWhole) >> 16;
  NoiseWhole = whole;
  NoiseCounter -= static_cast<std::int32_t>(passed);
  if (NoiseCounter > 0) return;
  NoiseBit ^= 1;
  // Adding to the counter carries the overshoot into the next interval: -1 plus an interval of 5
  // leaves 4.
  NoiseCounter += noise_.Next();
  if (NoiseCounter > 0) return;
  // The overshoot used up that interval as well, so a second one is added without another flip.
  NoiseCounter += noise_.Next();
  if (NoiseCounter > 0) return;
  // Both intervals were too short. The remainder's low two bits decide whether the flip is undone,
  // and a counter of 1 makes the next whole unit flip the bit again.
  if ((NoiseCounter & 3) == 0) NoiseBit ^= 1;
  NoiseCounter = 1;
}

std::int16_t* TSoundEffect::Render(std::int16_t* out, std::int16_t* end) {
  if (!Definition) return out;
  const std::uint8_t noise_mode = Definition->NoiseMode;
  while (out < end && TicksLeft > 0) {
    // The sample on which the countdown ends is still written, so a definition lasts exactly
    // Duration * UpdateInterval samples.
    if (--UpdateCountdown == 0) {
      UpdateCountdown = UpdateInterval;
      --TicksLeft;
      Update();
    }
    if (noise_mode != 0) StepNoise();
    std::int32_t sum = 0;
    for (int k = 0; k < 2; ++k) {
      const std::int32_t a = ToneAmp[k] >> OutputShift;
      std::uint8_t bit = 0;
      if (ToneOn[k]) {
        TonePhase[k] += ToneStep[k];
        bit = (TonePhase[k] >> 15) & 1u;
      }
      // Bit 0 of the mode mixes noise into the first tone and bit 1 into the second; mode 3 does
      // both.
      if (noise_mode & (k + 1)) bit ^= NoiseBit;
      if (bit != LastBit[k]) {
        // An edge: the next samples follow the ramp instead of jumping.
        RampIndex[k] = static_cast<std::int8_t>(32 - (RampStep >> 1));
        LastBit[k] = bit;
      }
      // The index falls by RampStep per sample until 0 means full amplitude. With a RampStep of 4
      // it runs 30, 26, 22 and so on to 2, eight samples in all.
      const int r = RampIndex[k];
      if (r > 0) {
        const std::int32_t v = EdgeRamp[r - 1] * a / 256;
        sum += bit ? v : -v;
        RampIndex[k] = static_cast<std::int8_t>(std::max(r - RampStep, 0));
      } else {
        sum += bit ? a : -a;
      }
    }
    AddWrapped(*out, 2 * sum);
    ++out;
  }
  return out;
}

}  // namespace sonnik
