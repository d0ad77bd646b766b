// The face creator's resources: its folder and archives join the search
// lists before the shell starts.
#pragma once

void SetUpFaceCreator();
