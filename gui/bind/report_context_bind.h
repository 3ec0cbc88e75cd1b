// The report store's context over the application's state (bind_reports.cpp): what the
// bindings, the program and the tests hand to the report routines.
#pragma once

#include "reports/report_context.h"

struct App;

ReportContext AppReportContext(App& app);
