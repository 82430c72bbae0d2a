#include "benchdata.h"
QString BenchDataFile() { return QString(); }
