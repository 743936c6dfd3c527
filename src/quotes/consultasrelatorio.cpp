// The helpers this header names are defined with the report layer
// (platform/report/consultasrelatorio.cpp).
#include "quotes/consultasrelatorio.h"
