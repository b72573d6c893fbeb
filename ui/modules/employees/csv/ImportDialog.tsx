import type { ColumnDef } from '@tanstack/react-table';
import { CheckCircle2, Download, FileUp, TriangleAlert } from 'lucide-react';
import { useMemo, useRef, useState } from 'react';
import { DataTable } from '../../../core/components/DataTable';
import { Modal } from '../../../core/components/Modal';
import { organizationToday } from '../../../core/dates';
import { CsvError, csvHeaderKey, parseCsv } from '../../../core/files/csv';
import { saveTextFile } from '../../../core/files/saveFile';
import { isDesktop } from '../../../core/host';
import { hasPermission } from '../../../core/permissions';
import { hrRequest } from '../../../core/request/hrRequest';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { importRows, type ImportRow } from './importRows';
import { importTemplateCsv, templateFileName } from './rosterCsv';
import { importRunning, runImport, type ImportOutcome } from './runImport';

interface PickedFile {
  name: string;
  rows: ImportRow[];
  salaryIgnored: boolean;
}

const columns: ColumnDef<ImportRow, unknown>[] = [
  {
    id: 'status',
    header: 'Status',
    accessorFn: (row) => row.errors[0] ?? '',
    cell: ({ row }) => {
      const [first] = row.original.errors;
      return first ? (
        <span className="import-error" title={row.original.errors.join('\n')}>
          <TriangleAlert size={14} aria-hidden="true" />
          {first}
        </span>
      ) : (
        <span className="import-ready">
          <CheckCircle2 size={14} aria-hidden="true" />
          Ready
        </span>
      );
    },
  },
  { id: 'name', header: 'Name', accessorFn: (row) => `${row.employee.firstName} ${row.employee.lastName}` },
  { id: 'email', header: 'Email', accessorFn: (row) => row.employee.email },
  { id: 'department', header: 'Department', accessorFn: (row) => row.employee.department },
  { id: 'title', header: 'Job Title', accessorFn: (row) => row.employee.title },
];

const salaryKeys = new Set(['monthlysalary', 'salary', 'annualsalary']);

async function readChosenFile(input: HTMLInputElement | null): Promise<{ name: string; content: string } | null> {
  if (isDesktop()) {
    const reply = await hrRequest('pickTextFile', {
      title: 'Import Employees CSV',
      filterName: 'CSV Spreadsheet',
      filterExtensions: ['csv', 'txt'],
    });
    return reply.picked ? { name: reply.filename ?? 'employees.csv', content: reply.content ?? '' } : null;
  }
  const file = input?.files?.[0];
  return file ? { name: file.name, content: await file.text() } : null;
}

export interface ImportDialogProps {
  onClose(): void;
}

/** "Bulk Import Employees (CSV)": template, file, preview with row checks, and the run. */
export function ImportDialog({ onClose }: ImportDialogProps) {
  const data = useWorkspaceStore((state) => state.data);
  const notify = useWorkspaceStore((state) => state.notify);
  const [file, setFile] = useState<PickedFile | null>(null);
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);
  const [result, setResult] = useState<ImportOutcome | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const valid = useMemo(() => file?.rows.filter((row) => row.errors.length === 0) ?? [], [file]);
  const attention = (file?.rows.length ?? 0) - valid.length;
  const running = progress !== null;

  if (!data) return null;
  const withSalary = hasPermission(data.user.role, 'payroll.write');

  const downloadTemplate = async () => {
    try {
      if (await saveTextFile(importTemplateCsv(), templateFileName)) notify('Excel CSV template downloaded');
    } catch (failure) {
      notify(failure instanceof Error ? failure.message : 'The file could not be saved', true);
    }
  };

  const take = (name: string, content: string) => {
    let records: Record<string, string>[];
    try {
      records = parseCsv(content);
    } catch (failure) {
      setFile(null);
      notify(failure instanceof CsvError ? failure.message : 'The CSV file could not be read.', true);
      return;
    }
    if (records.length === 0) {
      notify('No employee rows found in the selected CSV file.', true);
      return;
    }
    const rows = importRows(records, {
      currency: data.settings.currency,
      today: organizationToday(data),
      withSalary,
      existing: data.employees,
    });
    const salaryIgnored = !withSalary && Object.keys(records[0] ?? {}).some((key) => salaryKeys.has(csvHeaderKey(key)));
    setResult(null);
    setFile({ name, rows, salaryIgnored });
  };

  const choose = async () => {
    try {
      const chosen = await readChosenFile(input.current);
      if (chosen) take(chosen.name, chosen.content);
    } catch (failure) {
      notify(failure instanceof Error ? failure.message : 'The CSV file could not be read.', true);
    }
  };

  const start = async () => {
    if (importRunning() || valid.length === 0) return;
    setProgress({ done: 0, total: valid.length });
    const outcome = await runImport(valid, (done, total) => setProgress({ done, total }));
    setProgress(null);
    if (outcome.imported === 0) {
      notify('Could not import employees. Check permissions or duplicate emails.', true);
    } else if (outcome.failed.length > 0) {
      notify(`Imported ${outcome.imported} employees (${outcome.failed.length} failed).`);
    } else {
      notify(`Successfully imported ${outcome.imported} employees!`);
    }
    if (outcome.failed.length === 0 && outcome.withoutProfile === 0) {
      onClose();
      return;
    }
    setResult(outcome);
    setFile(null);
  };

  return (
    <Modal
      wide
      title="Bulk Import Employees (CSV)"
      description="Import staff records in bulk from Excel or Google Sheets."
      onClose={() => !running && onClose()}
    >
      <div className="import-steps">
        <button type="button" className="button ghost" disabled={running} onClick={() => void downloadTemplate()}>
          <Download size={16} aria-hidden="true" />
          Download Sample Template (.csv)
        </button>
        <button
          type="button"
          className="button ghost"
          disabled={running}
          onClick={() => (isDesktop() ? void choose() : input.current?.click())}
        >
          <FileUp size={16} aria-hidden="true" />
          {file ? 'Replace File' : 'Choose CSV File'}
        </button>
        <input
          ref={input}
          hidden
          type="file"
          accept=".csv,text/csv"
          onChange={(event) => {
            void choose();
            event.target.value = '';
          }}
        />
      </div>

      {result && (
        <section className="import-result" aria-label="Import result">
          <p>
            Imported {result.imported} employees ({result.failed.length} failed).
          </p>
          {result.withoutProfile > 0 && <p className="field-error">The employee was saved, but the profile details were not. ({result.withoutProfile})</p>}
          {result.failed.length > 0 && (
            <ul className="import-failures">
              {result.failed.map(({ row, reason }) => (
                <li key={row.position}>
                  <strong>
                    Row {row.position}: {row.employee.firstName} {row.employee.lastName} ({row.employee.email})
                  </strong>
                  <span>{reason}</span>
                </li>
              ))}
            </ul>
          )}
        </section>
      )}

      {!file && !result && (
        <div className="import-empty">
          <strong>No CSV file selected yet</strong>
          <p>Download the sample template above, fill in your staff roster, and upload it here.</p>
        </div>
      )}

      {file && (
        <section className="import-preview" aria-label="Import preview">
          <p className="import-counts">
            <span className="chip">{valid.length} Valid Ready</span>
            {attention > 0 && <span className="chip warning">{attention} Needs Attention</span>}
            <span className="import-file">File: {file.name}</span>
          </p>
          {file.salaryIgnored && <p className="form-note">Salary column ignored: salaries are set by payroll administrators.</p>}
          <DataTable rows={file.rows} columns={columns} getRowId={(row) => String(row.position)} label="Import preview" />
        </section>
      )}

      <footer className="form-footer">
        {progress && (
          <span className="import-progress" role="status">
            Importing {progress.done} of {progress.total}...
          </span>
        )}
        <button type="button" className="button ghost" disabled={running} onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="button primary" disabled={running || valid.length === 0} onClick={() => void start()}>
          Import {valid.length} Valid Staff
        </button>
      </footer>
    </Modal>
  );
}
