import { z } from 'zod';
import { email, idText } from '../request/fields';

export const signInForm = z.object({
  email: z.string(),
  password: z.string(),
  remember: z.boolean(),
});
export type SignInValues = z.infer<typeof signInForm>;

const newPassword = z.string().superRefine((value, ctx) => {
  if (value.length < 6) ctx.addIssue({ code: 'custom', message: 'Use at least 6 characters' });
  else if (value.length > 128) ctx.addIssue({ code: 'custom', message: 'Too big: expected string to have <=128 characters' });
});

/** Sign-up: the signup payload rules plus the password length and confirmation rules. */
export const signUpForm = z
  .object({
    name: idText,
    company: idText,
    email,
    password: newPassword,
    confirmPassword: z.string().superRefine((value, ctx) => {
      if (value.length < 1) ctx.addIssue({ code: 'custom', message: 'Please confirm your password' });
    }),
  })
  .superRefine(
    (values, ctx) => {
      const { password, confirmPassword } = values;
      if (typeof confirmPassword === 'string' && confirmPassword.length > 0 && password !== confirmPassword) {
        ctx.addIssue({ code: 'custom', path: ['confirmPassword'], message: 'Passwords do not match' });
      }
    },
    { when: () => true },
  );
export type SignUpValues = z.infer<typeof signUpForm>;
