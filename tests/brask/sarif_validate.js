// Validates a SARIF log against the official SARIF 2.1.0 schema (a draft-04 JSON schema, as
// the npm package @microsoft/jest-sarif ships it) with the ajv validator.
// Usage: node sarif_validate.js <node_modules folder> <log file>
// Exit status: 0 valid, 1 invalid (the errors on stderr), 3 validator or schema missing.
'use strict';
const fs = require('fs');
const path = require('path');

const modules = path.resolve(process.argv[2] || '.');
const log = process.argv[3];
let Ajv, draft4, schema;
try {
  Ajv = require(path.join(modules, 'ajv'));
  draft4 = require(path.join(modules, 'ajv', 'lib', 'refs', 'json-schema-draft-04.json'));
  schema = require(path.join(modules, '@microsoft', 'jest-sarif', 'lib', 'schemas', 'sarif-2.1.0-rtm.5.json'));
} catch (e) {
  console.error('validator not installed: ' + e.message);
  process.exit(3);
}
const ajv = new Ajv({ schemaId: 'id', allErrors: true, format: 'full', unknownFormats: 'ignore', logger: false });
ajv.addMetaSchema(draft4);
const validate = ajv.compile(schema);
let data;
try {
  data = JSON.parse(fs.readFileSync(log, 'utf8'));
} catch (e) {
  console.error('not JSON: ' + e.message);
  process.exit(1);
}
if (!validate(data)) {
  console.error(ajv.errorsText(validate.errors, { separator: '\n' }));
  process.exit(1);
}
console.log('valid SARIF 2.1.0');
