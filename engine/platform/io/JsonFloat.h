#pragma once

namespace engine {

// The double that a JSON writer should be given for a float: the shortest decimal that
// reads back as the same float, so a stored 0.8f appears as 0.8 rather than as
// 0.800000011920929, and still reloads bit for bit. Non-finite values pass through.
double JsonFloat(float value);

}  // namespace engine
