import "@testing-library/jest-dom/vitest";
import { afterAll, afterEach, beforeEach } from "vitest";
import { checkConsoleErrors, watchConsoleErrors } from "./testConsole";

// Registered before any test file's hooks, so these after-hooks run last: a warning from an
// update that lands after the assertions, up to the render's cleanup, still fails its test.
watchConsoleErrors();
beforeEach(watchConsoleErrors);
afterEach(checkConsoleErrors);
// Prints after a file's last test (or from its module set-up) fail the file.
afterAll(checkConsoleErrors);
