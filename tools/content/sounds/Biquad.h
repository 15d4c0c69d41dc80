#pragma once
// A second-order filter (the audio cookbook's low-pass, high-pass and
// band-pass), run sample by sample.
namespace sounds {

class Biquad {
public:
    static Biquad LowPass(float hz, float q = 0.7071f);
    static Biquad HighPass(float hz, float q = 0.7071f);
    // Unity gain at the centre.
    static Biquad BandPass(float hz, float q);

    float Process(float x)
    {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0)
    {
    }

    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace sounds
