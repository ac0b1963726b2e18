// The page's one script.
import { startUp } from "./app/startUp";

startUp();
