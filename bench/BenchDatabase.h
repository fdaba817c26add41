#pragma once
// vorn2-bench's database mode: "DB lezen" and "DB schrijven" on a data
// source of the caller's odbc.ini.

// True when the arguments ask for it.
bool IsDatabaseOpdracht(int argc, char** argv);
// The exit code; prints one JSON line.
int DraaiDatabase(int argc, char** argv);
