// Chief header of the desktop application.
#pragma once

#include "win_app/command_line.h"
#include "win_app/form.h"
#include "win_app/main_window.h"
#include "win_app/panes.h"
#include "win_app/platform.h"
#include "win_app/project_files.h"
#include "win_app/quick_package.h"
#include "win_app/self_check.h"
#include "win_app/shell.h"
#include "win_app/study_lab.h"
#include "win_app/study_window.h"
