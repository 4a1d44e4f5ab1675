#pragma once
#include <vector>

namespace tavimo::sounds {

// The calm music loop: four bars of C, A minor, F and G at 120 beats a minute, a soft pad
// holding each chord, a plucked arpeggio in eighths and a low root on the first and third
// beats. Rendered into a looping buffer, so notes ringing over the end carry on at the
// start and the loop point has no seam.
class MusicLoop {
public:
    static std::vector<float> Render();
};

}  // namespace tavimo::sounds
