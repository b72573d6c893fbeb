// Injected by the desktop host into each window's page before any page script runs. Defines
// window.nuveloHost: { desktop, label, request(method, payload), print(html) }.
//
// The host fills in two markers: the window's label (fixed by the host, so a page cannot claim
// another one) and the text of qwebchannel.js, kept private inside this function. Small replies
// arrive through the channel as JSON text; large ones are parked by the host under a one-time
// URL of the app scheme and read here with XMLHttpRequest, off the channel.
(function () {
  "use strict";
  /*__QWEBCHANNEL_JS__*/
  const label = "__NUVELO_LABEL__";
  const transport = typeof qt === "object" && qt ? qt.webChannelTransport : undefined;
  const pending = new Map();
  let nextCallId = 1;

  function settle(callId, outcome) {
    const call = pending.get(callId);
    if (!call) return;
    pending.delete(callId);
    try {
      call.resolve(outcome());
    } catch (error) {
      call.reject(error);
    }
  }

  function fail(callId, message) {
    settle(callId, () => {
      throw new Error(message);
    });
  }

  // Read as text and parsed once with JSON.parse: the engine's own "json" response type takes
  // about three times as long on a reply of many megabytes.
  function readLarge(callId, url) {
    const xhr = new XMLHttpRequest();
    xhr.open("GET", url);
    xhr.responseType = "text";
    xhr.onload = () => {
      let value = null;
      if (xhr.status === 200) {
        try {
          value = JSON.parse(xhr.responseText);
        } catch {
          value = null;
        }
      }
      if (value !== null) settle(callId, () => value);
      else fail(callId, "The reply could not be read");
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
      host.replied.connect((callId, text) => settle(callId, () => JSON.parse(text)));
      host.repliedAt.connect((callId, url) => readLarge(callId, url));
      host.refused.connect((callId, message) => fail(callId, message));
      host.printed.connect((callId, error) => {
        if (error) fail(callId, error);
        else settle(callId, () => undefined);
      });
      resolve(host);
    });
  });
  ready.catch(() => {});

  function call(invoke) {
    return ready.then(
      (host) =>
        new Promise((resolve, reject) => {
          const callId = nextCallId++;
          pending.set(callId, { resolve, reject });
          invoke(host, callId);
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
    return call((host, callId) => host.request(callId, method, text));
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
