// Chief header of the hydraulics engine and the shared text helpers.
#pragma once

#include "core/csv.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/hydraulics.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/ranges.h"
#include "core/record_tables.h"
#include "core/utf8.h"
