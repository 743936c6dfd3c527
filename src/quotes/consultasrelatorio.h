#pragma once

// The report queries' helpers are shared with the service-order reports.
#include "platform/report/consultasrelatorio.h"
