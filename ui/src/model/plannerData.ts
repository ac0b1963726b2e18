// The planner data model and file format: types, defaults, parsers, validation, load and text form.
export * from "./plannerTypes";
export * from "./plannerDefaults";
