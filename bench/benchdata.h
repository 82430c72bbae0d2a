#pragma once
#include <QString>
// Path of the large generated data file the benchmarks read (made on first use).
QString BenchDataFile();
