// The canvas's pixels per CSS pixel, as the page decides it (capped where a
// dense screen would make the frame slow): SDL sizes the canvas by this.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var page = Module['reboundPixelRatio'];
    return (page && page()) || (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
