// The page's side of the packed form of a whole reply (see src/desktop/reply_pack.h): the data
// object rebuilt from its parts, exactly as JSON.parse gives it of the whole reply.
//
// Inserted by the host into bridge.js; tests load it on its own. unpackReply() returns
// { feed(ops), finish() }: feed takes each part's operations (its parsed text) in order, finish
// returns the data once the last one has been fed. Anything not of the form throws.
function unpackReply() {
  "use strict";
  const entries = [];
  let list = null; // the array being filled
  let keys = null; // member names of the records that follow
  let template = null; // an object with those members in JSON.parse's order, to copy
  let tables = null; // per member, the values its indexes refer to

  const broken = () => new Error("The reply could not be read");

  function startRecords(names) {
    if (!Array.isArray(names)) throw broken();
    keys = names;
    // Made by JSON.parse itself, so that member order (integer-like names first), repeated
    // names and a name such as "__proto__" come out as in JSON.parse; a copy of it keeps them.
    template = JSON.parse("{" + names.map((name) => JSON.stringify(name) + ":null").join(",") + "}");
    tables = names.map(() => []);
  }

  // A column's table indexes: `width` base-32 digits each ("0" is 0, "O" is 31) in `digits`.
  function indexesOf(digits, width, count, size) {
    if (typeof digits !== "string" || !Number.isInteger(width) || width < 1 || width > 7) throw broken();
    if (digits.length !== count * width) throw broken();
    const indexes = new Array(count);
    for (let i = 0, at = 0; i < count; i++) {
      let value = 0;
      for (let k = 0; k < width; k++, at++) {
        const digit = digits.charCodeAt(at) - 48;
        if (digit < 0 || digit > 31) throw broken();
        value = value * 32 + digit;
      }
      if (value >= size) throw broken();
      indexes[i] = value;
    }
    return indexes;
  }

  function addRecords(count, columns) {
    if (!list || !keys || !Array.isArray(columns) || columns.length !== keys.length) throw broken();
    const width = keys.length;
    const sources = new Array(width);
    const lookups = new Array(width);
    for (let j = 0; j < width; j++) {
      const column = columns[j];
      if (column && Array.isArray(column.v)) {
        if (column.v.length !== count) throw broken();
        sources[j] = column.v;
        lookups[j] = null;
      } else if (column && Array.isArray(column.t)) {
        const table = tables[j];
        for (const value of column.t) table.push(value);
        sources[j] = indexesOf(column.d, column.w, count, table.length);
        lookups[j] = table;
      } else {
        throw broken();
      }
    }
    const shape = template;
    for (let i = 0; i < count; i++) {
      const record = { ...shape };
      for (let j = 0; j < width; j++) {
        const table = lookups[j];
        record[keys[j]] = table === null ? sources[j][i] : table[sources[j][i]];
      }
      list.push(record);
    }
  }

  function apply(op) {
    if (!Array.isArray(op)) throw broken();
    switch (op[0]) {
      case "v":
        list = null;
        entries.push([op[1], op[2]]);
        break;
      case "l":
        list = [];
        keys = null;
        entries.push([op[1], list]);
        break;
      case "e":
        if (!list || !Array.isArray(op[1])) throw broken();
        for (const element of op[1]) list.push(element);
        break;
      case "k":
        if (!list) throw broken();
        startRecords(op[1]);
        break;
      case "r":
        addRecords(op[1], op[2]);
        break;
      default:
        throw broken();
    }
  }

  return {
    feed(ops) {
      if (!Array.isArray(ops)) throw broken();
      for (const op of ops) apply(op);
    },
    // fromEntries makes own members even of a name such as "__proto__", and a repeated name
    // keeps its first place with its last value, as JSON.parse does.
    finish() {
      return Object.fromEntries(entries);
    },
  };
}
