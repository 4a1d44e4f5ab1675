#include "app/web/AudioWorkletOutput.h"

#include <emscripten/emscripten.h>

namespace tavimo {
namespace {

// SDL keeps its audio context and node on Module.SDL2. Its node's handler renders one block
// into whatever outputBuffer it is given, so the worklet's blocks come from that handler
// called with buffers of our own. The first real block tells the channel count and length.
EM_JS(void, TavimoPreferAudioWorklet, (int aheadBlocks), {
    var SDL2 = Module["SDL2"];
    var context = SDL2 && SDL2.audioContext;
    var node = SDL2 && SDL2.audio && SDL2.audio.scriptProcessorNode;
    if (!context || !node) return;
    var keep = function(why) { console.log("tavimo: audio output ScriptProcessorNode (" + why + ")"); };
    if (!window.isSecureContext || !context.audioWorklet || typeof AudioWorkletNode !== "function") {
        keep("no audio worklet in this page");
        return;
    }
    var render = node.onaudioprocess;
    var ready = context.audioWorklet.addModule("audio-output.js");
    var switched = false;
    node.onaudioprocess = function(e) {
        render(e);
        if (switched) return;
        switched = true;
        var channels = e.outputBuffer.numberOfChannels;
        var frames = e.outputBuffer.length;
        ready.then(function() {
            if (SDL2.audio.scriptProcessorNode !== node) return;  // SDL closed the device meanwhile
            var worklet = new AudioWorkletNode(context, "tavimo-output", {
                numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [channels],
                processorOptions: {aheadFrames: aheadBlocks * frames}});
            var block = function() {
                var data = [];
                for (var c = 0; c < channels; ++c) data.push(new Float32Array(frames));
                render({outputBuffer: {numberOfChannels: channels, length: frames,
                                       getChannelData: function(c) { return data[c]; }}});
                return data;
            };
            worklet.port.onmessage = function(message) {
                if (SDL2.audio.scriptProcessorNode !== node) { worklet.disconnect(); return; }
                for (var left = message.data; left > 0; left -= frames) {
                    var data = block();
                    worklet.port.postMessage(data, data.map(function(d) { return d.buffer; }));
                }
            };
            node.onaudioprocess = null;
            node.disconnect();
            worklet.connect(context.destination);
            console.log("tavimo: audio output AudioWorklet");
        }, function(error) { keep("the worklet did not load: " + error); });
    };
});

}  // namespace

// Four of SDL's blocks ahead (about 90 ms at 44.1 kHz) ride out a slow frame or two.
void AudioWorkletOutput::PreferWorklet() { TavimoPreferAudioWorklet(4); }

}  // namespace tavimo
