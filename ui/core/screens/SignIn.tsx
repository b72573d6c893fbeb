import { ArrowRight, CircleAlert, Info, LoaderCircle } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useForm } from 'react-hook-form';
import { useLocation } from 'react-router';
import { useTranslation } from 'react-i18next';
import { FormField } from '../components/FormField';
import { PasswordInput } from '../components/PasswordInput';
import { Logo } from '../components/Logo';
import { ThemeSwitch } from '../components/ThemeSwitch';
import { zodResolver } from '../forms/zodResolver';
import { endLanguagePreview, previewLanguage } from '../localization/languageStore';
import type { LanguageCode } from '../localization/languages';
import { rememberProgramVersion } from '../programVersion';
import { hrRequest } from '../request/hrRequest';
import { preloadScreen } from '../routes';
import { rememberedEmail } from '../session/sessionStorage';
import { signIn, signUp } from '../session/session';
import { clearSignInNotice, useSignInNotice } from '../session/signInNotice';
import { dragArea } from '../window/dragArea';
import { WindowControls } from '../window/WindowControls';
import { type SignInValues, type SignUpValues, signUpForm } from './signInForms';

type Mode = 'login' | 'signup';

const signInLanguages: readonly [LanguageCode, string][] = [
  ['en', 'English'],
  ['si', 'සිංහල'],
  ['ta', 'தமிழ்'],
];

function failureText(failure: unknown): string {
  return failure instanceof Error && failure.message ? failure.message : 'Please try again';
}

export function SignIn() {
  const [mode, setMode] = useState<Mode>('login');
  const [alert, setAlert] = useState<string | null>(null);
  const [language, setLanguage] = useState<LanguageCode>('en');
  const notice = useSignInNotice((state) => state.notice);

  useEffect(() => {
    let live = true;
    hrRequest('boot')
      .then((info) => {
        rememberProgramVersion(info.version);
        if (live) setMode(info.initialized ? 'login' : 'signup');
      })
      .catch((failure: unknown) => live && setAlert(failureText(failure)));
    return () => {
      live = false;
    };
  }, []);

  // The language list here only previews a language; leaving the screen restores the device's.
  useEffect(() => () => void endLanguagePreview(), []);

  const switchMode = (next: Mode) => {
    setMode(next);
    setAlert(null);
  };

  const onSubmitStart = () => {
    setAlert(null);
    clearSignInNotice();
  };

  return (
    <div className="sign-in">
      <StoryPanel />
      <section className="sign-in-panel">
        <header className="sign-in-top" {...dragArea()}>
          <div className="language-list" role="group" aria-label="Language">
            {signInLanguages.map(([code, label]) => (
              <button
                key={code}
                type="button"
                aria-pressed={language === code}
                onClick={() => {
                  setLanguage(code);
                  void previewLanguage(code);
                }}
              >
                {label}
              </button>
            ))}
          </div>
          <ThemeSwitch />
          <WindowControls />
        </header>
        <div className="sign-in-card">
          <p className="eyebrow">OWNER ACCESS</p>
          <h1>{mode === 'login' ? 'Welcome back.' : 'Create workspace.'}</h1>
          <p className="subtitle">
            {mode === 'login'
              ? 'Sign in with your email to open your business workspace.'
              : 'Set up the first administrator account for this organization.'}
          </p>
          <div className="mode-switch" role="group">
            <button type="button" aria-pressed={mode === 'login'} onClick={() => switchMode('login')}>
              Sign in
            </button>
            <button type="button" aria-pressed={mode === 'signup'} onClick={() => switchMode('signup')}>
              Sign up
            </button>
          </div>
          {notice && (
            <div className="notice" role="status">
              <Info size={16} aria-hidden="true" />
              <span>{notice}</span>
            </div>
          )}
          {alert && (
            <div className="alert" role="alert">
              <CircleAlert size={16} aria-hidden="true" />
              <span>{alert}</span>
            </div>
          )}
          {mode === 'login' ? (
            <SignInForm onFailure={(failure) => setAlert(failureText(failure))} onSubmitStart={onSubmitStart} />
          ) : (
            <SignUpForm onFailure={(failure) => setAlert(failureText(failure))} onSubmitStart={onSubmitStart} />
          )}
        </div>
        <footer className="sign-in-footer">
          <span>Stored on this device</span> • <span>Local HR database</span>
        </footer>
      </section>
    </div>
  );
}

function StoryPanel() {
  return (
    <aside className="story-panel" {...dragArea()}>
      <div className="story-brand">
        <Logo size={40} />
        <span className="wordmark">
          Nuvelo <small>HUMAN RESOURCE</small>
        </span>
      </div>
      <div className="story-copy">
        <p className="eyebrow">A LITTLE MORE ROOM TO BREATHE</p>
        <h2>
          Beautifully planned.
          <br />
          <span>Effortlessly yours.</span>
        </h2>
      </div>
      <div className="story-card" aria-hidden="true">
        <p className="story-card-title">Today at a glance</p>
        <div className="story-row">
          <span className="story-dot tone-mint" /> 09:00 · Morning shift begins
        </div>
        <div className="story-row">
          <span className="story-dot tone-peach" /> 11:30 · Two leave requests to review
        </div>
        <div className="story-row">
          <span className="story-dot tone-lavender" /> 16:00 · Payroll draft ready
        </div>
      </div>
    </aside>
  );
}

interface FormProps {
  onSubmitStart(): void;
  onFailure(failure: unknown): void;
}

function BusyLabel({ busy, busyText, text }: { busy: boolean; busyText: string; text: string }) {
  return busy ? (
    <>
      <LoaderCircle className="spin" size={16} aria-hidden="true" /> {busyText}
    </>
  ) : (
    <>
      {text} <ArrowRight size={16} aria-hidden="true" />
    </>
  );
}

function SignInForm({ onSubmitStart, onFailure }: FormProps) {
  const { register, handleSubmit, formState } = useForm<SignInValues>({
    defaultValues: { email: rememberedEmail(), password: '', remember: true },
  });
  const { pathname } = useLocation();
  const submit = handleSubmit(async (values) => {
    onSubmitStart();
    preloadScreen(pathname);
    try {
      await signIn(values.email, values.password, values.remember);
    } catch (failure) {
      onFailure(failure);
    }
  });
  const busy = formState.isSubmitting;
  return (
    <form className="sign-in-form" onSubmit={submit}>
      <FormField label="Email address" htmlFor="login-email">
        <input id="login-email" type="email" required autoComplete="username" {...register('email')} />
      </FormField>
      <FormField label="Password" htmlFor="login-password">
        <PasswordInput
          id="login-password"
          required
          autoComplete="current-password"
          placeholder="Enter your password"
          {...register('password')}
        />
      </FormField>
      <label className="checkbox">
        <input type="checkbox" {...register('remember')} />
        Keep me signed in for 7 days
      </label>
      <button type="submit" className="button primary wide" disabled={busy}>
        <BusyLabel busy={busy} busyText="Signing in..." text="Sign in to workspace" />
      </button>
      <p className="form-note">Sign in with your workspace credentials.</p>
    </form>
  );
}

function SignUpForm({ onSubmitStart, onFailure }: FormProps) {
  const { register, handleSubmit, formState } = useForm<SignUpValues>({
    resolver: zodResolver(signUpForm),
    defaultValues: { name: '', company: '', email: '', password: '', confirmPassword: '' },
  });
  const submit = handleSubmit(async (values) => {
    onSubmitStart();
    try {
      await signUp(values.name, values.email, values.password, values.company);
    } catch (failure) {
      onFailure(failure);
    }
  });
  const { errors, isSubmitting: busy } = formState;
  return (
    <form className="sign-in-form" onSubmit={submit} noValidate>
      <FormField label="Your full name" htmlFor="signup-name" error={errors.name?.message}>
        <input id="signup-name" autoComplete="name" placeholder="e.g. Amara Perera" {...register('name')} />
      </FormField>
      <FormField label="Organization" htmlFor="signup-company" error={errors.company?.message}>
        <input id="signup-company" autoComplete="organization" placeholder="e.g. Nuvelo Technologies" {...register('company')} />
      </FormField>
      <FormField label="Work email" htmlFor="signup-email" error={errors.email?.message}>
        <input id="signup-email" type="email" autoComplete="email" placeholder="you@company.com" {...register('email')} />
      </FormField>
      <FormField label="Password" htmlFor="signup-password" error={errors.password?.message}>
        <PasswordInput
          id="signup-password"
          autoComplete="new-password"
          placeholder="Create a strong password"
          {...register('password')}
        />
      </FormField>
      <FormField label="Confirm password" htmlFor="signup-confirm" error={errors.confirmPassword?.message}>
        <PasswordInput
          id="signup-confirm"
          autoComplete="new-password"
          placeholder="Confirm your password"
          {...register('confirmPassword')}
        />
      </FormField>
      <button type="submit" className="button primary wide" disabled={busy}>
        <BusyLabel busy={busy} busyText="Creating workspace..." text="Create account and workspace" />
      </button>
      <p className="form-note">Employee records are stored on this device.</p>
    </form>
  );
}
