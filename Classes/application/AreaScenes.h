// The screens of every built area go into the table of scenes here, once, before the first scene runs.
#pragma once

void registerAreaScenes();
