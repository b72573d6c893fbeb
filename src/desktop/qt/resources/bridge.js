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
(function () {
  "use strict";
  /*__QWEBCHANNEL_JS__*/
  const label = "__NUVELO_LABEL__";
  const transport = typeof qt === "object" && qt ? qt.webChannelTransport : undefined;
  const pending = new Map();
  let nextCallId = 1;
  let held = { gen: 0, data: undefined };

  function settle(callId, outcome) {
    const call = pending.get(callId);
    if (!call) return;
    pending.delete(callId);
    try {
      call.resolve(outcome(call));
    } catch (error) {
      call.reject(error);
    }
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

  // The envelope of a reply text (an envelope or a delta); a numbered one becomes the held data.
  function envelopeOf(call, text, gen) {
    let envelope = JSON.parse(text);
    if (envelope && envelope.ok === true && envelope.delta) {
      envelope = { ok: true, data: rebuild(call.base, envelope.delta) };
    }
    if (gen > held.gen && envelope.ok === true) held = { gen, data: envelope.data };
    return envelope;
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

  const ready = new Promise((resolve, reject) => {
    if (!transport) {
      reject(new Error("The desktop host is not reachable"));
      return;
    }
    new QWebChannel(transport, (channel) => {
      const host = channel.objects.nuveloHost;
      host.replied.connect((callId, text, gen) =>
        settle(callId, (call) => envelopeOf(call, text, gen)),
      );
      host.repliedAt.connect((callId, url, gen) => readLarge(callId, url, gen));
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
  function call(invoke) {
    return ready.then(
      (host) =>
        new Promise((resolve, reject) => {
          const callId = nextCallId++;
          const base = held;
          pending.set(callId, { resolve, reject, base });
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
    return call((host, callId, base) => host.request(callId, method, text, base));
  }

  function print(html) {
    if (typeof html !== "string") {
      return Promise.reject(new TypeError("print: html must be a string"));
    }
    return call((host, callId) => host.print(callId, html));
  }

  Object.defineProperty(window, "nuveloHost", {
    value: Object.freeze({ desktop: true, label, request, print }),
    enumerable: true,
  });
})();
