#pragma once

// What one stage of the hold-note music filter last sent to the native library, and whether a new
// setting is worth sending: only when the mix moved more than 0.004, the second parameter more than
// 0.01 or the frequency more than 0.01 octave, or when the last send failed.
//
// Main thread only.

namespace Lumivane::Gameplay::HitSound {

class FilterStageMemory {
  public:
    FilterStageMemory(float frequency, float second) { Reset(frequency, second); }

    bool NeedsSend(float frequency, float second, float mix) const;
    // After a successful send.
    void Remember(float frequency, float second, float mix);
    // After a failed send: the next setting is always sent.
    void Mark() { marked_ = true; }
    void Reset(float frequency, float second);

    float Frequency() const { return frequency_; }
    float Second() const { return second_; }
    float Mix() const { return mix_; }

  private:
    float frequency_ = 0.0f;
    float second_ = 0.0f;
    float mix_ = 0.0f;
    bool marked_ = false;
};

}  // namespace Lumivane::Gameplay::HitSound
