// The game's sound on the audio thread. The page renders blocks of the mixer's samples on
// the main thread (the game's memory lives there) and posts them here; this plays them in
// order and asks for more whenever fewer than `aheadFrames` are waiting, so a slow frame
// on the main thread is covered by what is already queued. Out of samples it plays silence.
"use strict";
class TavimoOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.aheadFrames = options.processorOptions.aheadFrames;
    this.blocks = [];
    this.offset = 0;    // frames of blocks[0] already played
    this.queued = 0;    // frames waiting, the partly played block included
    this.asked = 0;     // frames asked for and not yet arrived
    this.port.onmessage = (event) => {
      const block = event.data;
      this.blocks.push(block);
      this.queued += block[0].length;
      this.asked = Math.max(0, this.asked - block[0].length);
    };
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const frames = out[0].length;
    let written = 0;
    while (written < frames && this.blocks.length > 0) {
      const block = this.blocks[0];
      const n = Math.min(frames - written, block[0].length - this.offset);
      for (let c = 0; c < out.length; ++c)
        out[c].set(block[Math.min(c, block.length - 1)].subarray(this.offset, this.offset + n), written);
      written += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset === block[0].length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    const want = this.aheadFrames - this.queued - this.asked;
    if (want > 0) {
      this.asked += want;
      this.port.postMessage(want);
    }
    return true;
  }
}
registerProcessor("tavimo-output", TavimoOutput);
