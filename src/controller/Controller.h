// The controller mapping, its file and the per-pass poll.
#pragma once

void LoadController();
void SaveController();
void PollController();
