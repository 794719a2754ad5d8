#ifndef ANALYZERESULT_H
#define ANALYZERESULT_H

// The record of one check. Its fields come with the results work; the process
// state only needs it as a value it can hold.
class AnalyzeResult
{
};

#endif // ANALYZERESULT_H
