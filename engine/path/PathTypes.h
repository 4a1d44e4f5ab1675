#pragma once

namespace engine {

// Whether a path lies in its object's drawing plane (local xy, z = 0) or anywhere in space.
enum class PathSpace { XY, XYZ };

// How a path is drawn between its anchors: cubic Bézier curves or straight lines.
enum class PathCurve { Bezier, Polyline };

// What a time outside [0, 1] means when a point is read from a vertex path.
//  Loop:    times wrap around (t − floor(t)), so a time of exactly 1 is the start again;
//  Reverse: times bounce back and forth (1.25 reads like 0.75);
//  Stop:    times are clamped to [0, 1].
enum class EndOfPathInstruction { Loop, Reverse, Stop };

}  // namespace engine
