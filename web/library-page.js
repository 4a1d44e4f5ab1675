// Page facts the game's C++ reads through Emscripten's own functions.
mergeInto(LibraryManager.library, {
  // Drawing-buffer pixels per CSS pixel: the device's own, but never more than 2. A phone
  // at ratio 3 would otherwise draw 2.25 times the pixels of ratio 2 at 4x MSAA, which
  // costs a software or a weak GPU most of its frame for a difference hard to see. SDL
  // sizes the canvas by this, and the safe area is converted with it, so the two agree.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
