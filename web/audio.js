// The game's sound on the Web Audio thread: stereo frames the page sends, played in
// order; when fewer than `low` are queued it asks the page for more, one request at a
// time. Silence while nothing has come (the page is busy, or hidden).
class KnotworkSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = (options && options.processorOptions) || {};
    this.chunk = o.chunk || 2048;
    this.low = o.low || 4096;
    this.queue = [];
    this.queued = 0;
    this.offset = 0;
    this.asked = false;
    this.port.onmessage = (e) => {
      this.asked = false;
      if (e.data && e.data.length) {
        this.queue.push(e.data);
        this.queued += e.data.length / 2;
      }
    };
    this.ask();
  }
  ask() {
    if (this.asked || this.queued >= this.low) return;
    this.asked = true;
    this.port.postMessage(this.chunk);
  }
  process(inputs, outputs) {
    const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
    for (let i = 0; i < left.length; i++) {
      const head = this.queue[0];
      if (!head) {
        left[i] = right[i] = 0;
        continue;
      }
      left[i] = head[this.offset];
      right[i] = head[this.offset + 1];
      this.offset += 2;
      this.queued--;
      if (this.offset >= head.length) {
        this.queue.shift();
        this.offset = 0;
      }
    }
    this.ask();
    return true;
  }
}
registerProcessor("knotwork-sound", KnotworkSound);
