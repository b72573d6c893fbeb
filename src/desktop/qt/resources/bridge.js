// Injected by the desktop host into each window's page before any page script runs. Defines
// window.nuveloHost: { desktop, label, request(method, payload), print(html) }; print resolves
// with "printed" or "cancelled" and rejects when the document could not be printed.
//
// The host fills in two markers: the window's label (fixed by the host, so a page cannot claim
// another one) and the text of qwebchannel.js, kept private inside this function. Small replies
// arrive through the channel as JSON text; large ones are parked by the host under a one-time
// URL of the app scheme and read here with XMLHttpRequest, off the channel.
//
// A large reply with a data object is numbered (its generation) and kept here as `held`. Each
// request names the generation it holds, and when the host still has that reply it answers with
// a delta instead: which members and list elements of the held data are unchanged, and the new
// ones. The data is rebuilt from the held one, sharing what did not change, so a change in a
// large workspace costs the page what changed rather than parsing the whole workspace again.
// A whole one comes packed (see reply_unpack.js, inserted here by the host) in parts through the
// channel, decoded in order while the next ones arrive.
(function () {
  "use strict";
  /*__QWEBCHANNEL_JS__*/
  /*__REPLY_UNPACK_JS__*/
  const label = "__NUVELO_LABEL__";
  const transport = typeof qt === "object" && qt ? qt.webChannelTransport : undefined;
  const pending = new Map();
  let nextCallId = 1;
  let held = { gen: 0, data: undefined };

  function settle(callId, outcome) {
    const call = pending.get(callId);
    if (!call) return;
    pending.delete(callId);
    trace("read", callId, call.method);
    try {
      call.resolve(outcome(call));
    } catch (error) {
      call.reject(error);
    }
  }

  // A benchmark page may define window.nuveloTrace(event, callId, method) to see when each
  // request leaves ("request"), when its reply is announced ("reply"), each part of a packed
  // reply ("part") and when it has been read ("read"). Nothing else uses it.
  function trace(event, callId, method) {
    const hook = window.nuveloTrace;
    if (typeof hook === "function") hook(event, callId, method);
  }

  const own = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const unreadable = () => new Error("The reply could not be read");

  // The data of a delta against `base`, the held data the request named (see the top).
  function rebuild(base, delta) {
    if (!base || delta.base !== base.gen || !base.data || typeof base.data !== "object") {
      throw unreadable();
    }
    const from = base.data;
    const entries = delta.members.map((member) => {
      const key = member.key;
      if (own(member, "value")) return [key, member.value];
      if (!own(from, key)) throw unreadable();
      if (member.same === true) return [key, from[key]];
      const source = from[key];
      if (!Array.isArray(source)) throw unreadable();
      const list = [];
      for (const op of member.list) {
        if (!op.copy) {
          for (const element of op.add) list.push(element);
          continue;
        }
        const [start, count] = op.copy;
        if (start + count > source.length) throw unreadable();
        for (let i = start; i < start + count; i++) list.push(source[i]);
      }
      return [key, list];
    });
    // fromEntries makes own members even of a key such as "__proto__", as JSON.parse does.
    return Object.fromEntries(entries);
  }

  // A numbered envelope's data becomes the held data.
  function hold(envelope, gen) {
    if (gen > held.gen && envelope.ok === true) held = { gen, data: envelope.data };
    return envelope;
  }

  // The envelope of a reply text (an envelope or a delta).
  function envelopeOf(call, text, gen) {
    let envelope = JSON.parse(text);
    if (envelope && envelope.ok === true && envelope.delta) {
      envelope = { ok: true, data: rebuild(call.base, envelope.delta) };
    }
    return hold(envelope, gen);
  }

  function fail(callId, message) {
    settle(callId, () => {
      throw new Error(message);
    });
  }

  // Read as text and parsed once with JSON.parse: the engine's own "json" response type takes
  // about three times as long on a reply of many megabytes.
  function readLarge(callId, url, gen) {
    const xhr = new XMLHttpRequest();
    xhr.open("GET", url);
    xhr.responseType = "text";
    // `early`: every byte is in but the engine has not said the reply is complete; a text that
    // does not read then is left for `load`.
    const finish = (early) => {
      const call = pending.get(callId);
      if (!call) return;
      let envelope;
      try {
        envelope = envelopeOf(call, xhr.responseText, gen);
      } catch {
        if (!early) fail(callId, "The reply could not be read");
        return;
      }
      settle(callId, () => envelope);
    };
    // The engine can signal the end of a large reply long after its last byte has arrived (more
    // than a minute was seen, the page idle), so a reply is read as soon as every byte is in.
    xhr.onprogress = (event) => {
      if (xhr.status === 200 && event.lengthComputable && event.loaded === event.total) finish(true);
    };
    xhr.onload = () => {
      if (xhr.status !== 200) return fail(callId, "The reply could not be read");
      finish(false);
    };
    xhr.onerror = () => fail(callId, "The reply could not be read");
    xhr.send();
  }

  // One part of a packed whole reply, as it came through the channel: decoded in its turn
  // (decodeParts).
  function takePart(callId, text, gen, more) {
    const call = pending.get(callId);
    if (!call) return;
    if (!call.parts) call.parts = { unpack: unpackReply(), list: [], decoded: 0, scheduled: false };
    call.parts.list.push({ text, last: !more, gen });
    trace("part", callId);
    scheduleParts(callId);
  }

  // Decoding waits for a task of its own, so that the messages of the next parts, already
  // queued, are taken in first. The task is a posted message, not a timer: the engine holds a
  // hidden window's timers back to one a second, and the main window is hidden behind the
  // splash screen while it resumes a session.
  const decodeTurns = new MessageChannel();
  decodeTurns.port1.onmessage = (event) => decodeParts(event.data);

  function scheduleParts(callId) {
    const call = pending.get(callId);
    if (!call || call.parts.scheduled) return;
    call.parts.scheduled = true;
    decodeTurns.port2.postMessage(callId);
  }

  function decodeParts(callId) {
    const call = pending.get(callId);
    if (!call) return;
    const parts = call.parts;
    parts.scheduled = false;
    const part = parts.list[parts.decoded];
    if (!part) return;
    parts.decoded++;
    try {
      const ops = JSON.parse(part.text);
      part.text = null;
      parts.unpack.feed(ops);
    } catch {
      return fail(callId, "The reply could not be read");
    }
    if (part.last) {
      const envelope = hold({ ok: true, data: parts.unpack.finish() }, part.gen);
      return settle(callId, () => envelope);
    }
    if (parts.list[parts.decoded]) scheduleParts(callId);
  }

  const ready = new Promise((resolve, reject) => {
    if (!transport) {
      reject(new Error("The desktop host is not reachable"));
      return;
    }
    new QWebChannel(transport, (channel) => {
      const host = channel.objects.nuveloHost;
      host.replied.connect((callId, text, gen) => {
        trace("reply", callId);
        settle(callId, (call) => envelopeOf(call, text, gen));
      });
      host.repliedAt.connect((callId, url, gen) => {
        trace("reply", callId);
        readLarge(callId, url, gen);
      });
      host.repliedPart.connect((callId, part, gen, more) => {
        if (!pending.get(callId)?.parts) trace("reply", callId);
        takePart(callId, part, gen, more);
      });
      host.refused.connect((callId, message) => fail(callId, message));
      host.printed.connect((callId, outcome, error) => {
        if (!outcome) fail(callId, error || "The document could not be printed");
        else settle(callId, () => outcome);
      });
      resolve(host);
    });
  });
  ready.catch(() => {});

  // `invoke` gets the host, the call id and the data this call's reply may be a delta against.
  function call(method, invoke) {
    return ready.then(
      (host) =>
        new Promise((resolve, reject) => {
          const callId = nextCallId++;
          const base = held;
          pending.set(callId, { resolve, reject, base, method });
          trace("request", callId, method);
          invoke(host, callId, base.gen);
        }),
    );
  }

  function request(method, payload) {
    if (typeof method !== "string") {
      return Promise.reject(new TypeError("request: method must be a string"));
    }
    let text;
    try {
      text = JSON.stringify(payload);
    } catch (error) {
      return Promise.reject(error);
    }
    if (text === undefined) {
      return Promise.reject(new TypeError("request: payload must be a JSON value"));
    }
    // A signed-out page keeps no workspace data for later deltas (the host forgets its side).
    if (method === "logout") held = { gen: 0, data: undefined };
    return call(method, (host, callId, base) => host.request(callId, method, text, base));
  }

  function print(html) {
    if (typeof html !== "string") {
      return Promise.reject(new TypeError("print: html must be a string"));
    }
    return call("print", (host, callId) => host.print(callId, html));
  }

  Object.defineProperty(window, "nuveloHost", {
    value: Object.freeze({ desktop: true, label, request, print }),
    enumerable: true,
  });
})();
