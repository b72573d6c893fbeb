import { describe, expect, it } from 'vitest';
import { buildCsv, CsvError, detectDelimiter, parseCsv } from './csv';

describe('buildCsv', () => {
  it('writes a BOM, quoted cells with doubled quotes, CR LF lines and formula protection', () => {
    const text = buildCsv(['Name', 'Note'], [
      ['Ada "the first"', '=SUM(A1)'],
      ['  +1 555', null],
      ['-5', '@home'],
    ]);
    expect(text).toBe('\uFEFF"Name","Note"\r\n"Ada ""the first""","\'=SUM(A1)"\r\n"\'  +1 555",""\r\n"\'-5","\'@home"');
  });

  it('reads back what it writes', () => {
    const rows = [['Ada', 'Line one\nline two, with comma'], ['=1+1', 'He said "hi"']];
    expect(parseCsv(buildCsv(['First Name', 'Notes'], rows))).toEqual([
      { firstname: 'Ada', notes: 'Line one\nline two, with comma' },
      { firstname: '=1+1', notes: 'He said "hi"' },
    ]);
  });
});

describe('detectDelimiter', () => {
  it.each([
    ['a,b,c', ','],
    ['a;b;c', ';'],
    ['a;b,c', ','],
    ['a\tb\tc', '\t'],
    ['a;b\tc', ';'],
    ['"x;y;z",b', ','],
  ] as const)('%j uses %j', (line, delimiter) => {
    expect(detectDelimiter(line)).toBe(delimiter);
  });
});

describe('parseCsv', () => {
  it.each([
    ['empty text', '', []],
    ['a header alone', 'Name,Code', []],
    ['BOM, spaces and header keys', '\uFEFF First Name , Work-Email \n Ada , ada@x.lk \n', [{ firstname: 'Ada', workemail: 'ada@x.lk' }]],
    ['semicolons and CR line ends', 'Name;Salary\rAda;1,5\r', [{ name: 'Ada', salary: '1,5' }]],
    ['tabs', 'Name\tCode\nAda\tE1', [{ name: 'Ada', code: 'E1' }]],
    ['rows of empty fields dropped', 'Name,Code\n,\nAda,E1\n , ', [{ name: 'Ada', code: 'E1' }]],
    ['a stray quote inside a field is literal', 'Title,Dept\n27" Monitor Tech,IT\nNext,HR', [
      { title: '27" Monitor Tech', dept: 'IT' },
      { title: 'Next', dept: 'HR' },
    ]],
    ['a quoted field with a line break', 'Name,Note\n"Ada","a\r\nb"', [{ name: 'Ada', note: 'a\r\nb' }]],
    ['missing trailing fields are empty', 'A,B,C\n1', [{ a: '1', b: '', c: '' }]],
  ])('%s', (_name, text, rows) => {
    expect(parseCsv(text)).toEqual(rows);
  });

  it('names the line of a quote that never closes', () => {
    expect(() => parseCsv('Name,Note\nAda,ok\nBo,"open\nstill open')).toThrow(
      new CsvError('The CSV file has an unmatched double quote (line 3).'),
    );
  });
});
