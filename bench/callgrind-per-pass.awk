# Reads callgrind_annotate --inclusive=yes --tree=caller output and prints the instructions per
# call of each function named in the variable "functions" (a | separated list) when it is called
# from measurePasses: the inclusive count over the number of calls. A function may have other
# callers listed beside measurePasses; only that one caller's line counts.
/< .*measurePasses.*x\)/ {
    callerIr = $1
    callerCalls = $0
    sub(/.*\(/, "", callerCalls)
    sub(/x\).*/, "", callerCalls)
    gsub(/,/, "", callerIr)
    gsub(/,/, "", callerCalls)
    next
}
/^ *[0-9,]+ .* < / { next }
/\* +\?\?\?:/ && callerIr != "" {
    n = split(functions, names, "|")
    for (i = 1; i <= n; ++i) {
        if (index($0, names[i] "()") > 0) {
            printf "  %-26s %7.0f instructions per pass\n", names[i], callerIr / callerCalls
        }
    }
}
{ callerIr = "" }
