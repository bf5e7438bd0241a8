#!/bin/bash
# One part of a ringfocus-report trade study per task of a Slurm job array:
#
#   sbatch --array=1-8 tools/slurm/trade-study.sbatch --focal 40 --diameter 100 ... --po
#
# The array's tasks must be numbered without gaps (1-8 or 0-7, no step): task
# K, counted from the array's first index, computes part K of
# SLURM_ARRAY_TASK_COUNT on as many threads as the task has CPUs and writes
# parts/part-K.csv and parts/part-K.json, the JSON renamed into place only
# when whole. When every task has ended, the parts join into the study:
#
#   ringfocus-report --merge parts/part-*.json --csv study.csv -o study.html
#
# RINGFOCUS_REPORT names the program (default: ringfocus-report on the PATH),
# RINGFOCUS_PARTS the folder of the parts (default: parts).
#SBATCH --job-name=ringfocus-trade
#SBATCH --cpus-per-task=2
#SBATCH --output=ringfocus-trade-%A_%a.log
set -euo pipefail

: "${SLURM_ARRAY_TASK_ID:?run as a job array: sbatch --array=1-N $0 STUDY OPTIONS}"
report=${RINGFOCUS_REPORT:-ringfocus-report}
parts=${RINGFOCUS_PARTS:-parts}
index=$((SLURM_ARRAY_TASK_ID - ${SLURM_ARRAY_TASK_MIN:-1} + 1))
count=${SLURM_ARRAY_TASK_COUNT:?}

mkdir -p "$parts"
part="$parts/part-$index"
"$report" "$@" --threads "${SLURM_CPUS_PER_TASK:-1}" --shard "$index/$count" --csv "$part.csv" --json >"$part.json.tmp"
mv "$part.json.tmp" "$part.json"
