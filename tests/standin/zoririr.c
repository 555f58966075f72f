/*
 * SPDX-FileCopyrightText: 2026 The GBX_View developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

/*
 * A stand-in for the package's intersection program, for tests only. It is a
 * DOS program: built with "bcc -Md" into a .COM image that DOSBox runs under
 * the name ZORIRIR.EXE. It does what GBX_View relies on and nothing more:
 *
 * Single run (no switch): reads three answers from standard input (database,
 * plot file, composition file), checks that both files open, and writes the
 * plot file's .AVG beside it.
 *
 * Batch run (/B): reads BATCH.DAT of the current folder; for each job line
 * (folder, RESTART.RES, database, package value, list) reads the list of
 * composition files and, for each, finds the plot file of the same name with
 * the extension .P1 to .P9 in that folder, and writes its section to CMP.AVG
 * of that folder.
 *
 * The averages are made from what the plot file holds, so a test can tell
 * whether curves were withheld: "Used" is the number of curves, X and Y grow
 * with it.
 *
 * STANDIN.CTL in the current folder, when present, changes the behaviour, one
 * word per line:
 *   NOTHING        end at once and write nothing
 *   LOOP           never end
 *   STOPAT name    stop in the section of plot file name, before its averages
 *   EXCLUDEAT name stop in the section of plot file name, after its first average
 *
 * Written in the C that bcc accepts (old-style definitions, no floating point).
 */
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

#define LINE 256

static char stopAt[LINE];
static char excludeAt[LINE];

static void chomp(s)
char *s;
{
    int n = strlen(s);
    while (n > 0 && (s[n - 1] == '\n' || s[n - 1] == '\r' || s[n - 1] == ' ')) s[--n] = 0;
}

static int upper(c)
int c;
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

static int sameName(a, b)
char *a;
char *b;
{
    while (*a && *b && upper(*a) == upper(*b)) a++, b++;
    return *a == 0 && *b == 0;
}

/* The name without its folder. */
static char *baseName(path)
char *path;
{
    char *p = path, *q;
    for (q = path; *q; q++)
        if (*q == '\\' || *q == ':') p = q + 1;
    return p;
}

static void readControl()
{
    FILE *f = fopen("STANDIN.CTL", "r");
    char line[LINE];
    if (!f) return;
    while (fgets(line, LINE, f)) {
        chomp(line);
        if (strcmp(line, "NOTHING") == 0) exit(0);
        if (strcmp(line, "LOOP") == 0)
            for (;;) {
            }
        if (strncmp(line, "STOPAT ", 7) == 0) strcpy(stopAt, line + 7);
        if (strncmp(line, "EXCLUDEAT ", 10) == 0) strcpy(excludeAt, line + 10);
    }
    fclose(f);
}

/* Counts the fields of a node line. */
static int fields(s)
char *s;
{
    int n = 0, in = 0;
    for (; *s; s++) {
        if (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n')
            in = 0;
        else if (!in)
            in = 1, n++;
    }
    return n;
}

/* The number of curve records of a plot file, or -1 when it cannot be read. */
static int countCurves(path)
char *path;
{
    FILE *f = fopen(path, "r");
    char line[LINE], head[6];
    int i, curves = 0, labels, nodes;
    if (!f) return -1;
    for (i = 0; i < 3; i++)
        if (!fgets(line, LINE, f)) {
            fclose(f);
            return -1;
        }
    while (fgets(line, LINE, f)) {
        if (fields(line) == 0) continue;
        strncpy(head, line, 5);
        head[5] = 0;
        labels = atoi(head);
        if (labels == 1) {
            fgets(line, LINE, f);
            continue;
        }
        strncpy(head, line + 5, 5);
        head[5] = 0;
        nodes = atoi(head);
        curves++;
        while (nodes > 0 && fgets(line, LINE, f)) nodes -= fields(line) / 3;
        for (i = 0; i < labels && fgets(line, LINE, f); i++) {
        }
    }
    fclose(f);
    return curves;
}

/* One data line: eight ignored columns, Used in the next eight, then Y DY X DX. */
static void average(out, used, x, y)
FILE *out;
int used, x, y;
{
    fprintf(out, "    Avg %8d  %d.0 %d.5 %d.0 %d.5\r\n", used, y, 100 + used, x, 10 + used);
}

/* The averages of one plot file with n curves; stops where the control file says. */
static void section(out, title, n)
FILE *out;
char *title;
int n;
{
    int stop = sameName(baseName(title), stopAt), exclude = sameName(baseName(title), excludeAt);
    fprintf(out, " Intersections of %s\r\n", title);
    if (stop) {
        fclose(out);
        exit(1);
    }
    fprintf(out, " Tot Ints # %d\r\n", n * (n - 1) / 2);
    average(out, n, 500 + 10 * n, 5000 + 100 * n);
    if (exclude) {
        fclose(out);
        exit(1);
    }
    fprintf(out, " Refining the average (1.5 sigma)\r\n Tot Ints # %d\r\n", n - 1);
    average(out, n > 1 ? n - 1 : 1, 501 + 10 * n, 5001 + 100 * n);
    fprintf(out, " Results based on independent equilibria\r\n Tot Ints # %d\r\n", n / 2 + 1);
    average(out, n / 2 + 1, 502 + 10 * n, 5002 + 100 * n);
    fprintf(out, " -Exclusion of equilibria ends\r\n");
}

static int single()
{
    char db[LINE], plot[LINE], comp[LINE], avg[LINE];
    char *dot;
    FILE *f, *out;
    int n;
    if (!fgets(db, LINE, stdin) || !fgets(plot, LINE, stdin) || !fgets(comp, LINE, stdin))
        return 2;
    chomp(db);
    chomp(plot);
    chomp(comp);
    f = fopen(comp, "r");
    if (!f) return 3;
    fclose(f);
    n = countCurves(plot);
    if (n < 0) return 4;
    strcpy(avg, plot);
    dot = strrchr(avg, '.');
    if (dot && dot > baseName(avg)) *dot = 0;
    strcat(avg, ".AVG");
    out = fopen(avg, "w");
    if (!out) return 5;
    fprintf(out, " ZORIRIR stand-in, database %s\r\n", baseName(db));
    section(out, plot, n);
    fclose(out);
    return 0;
}

/* Field k (from 1) of a comma-separated line, into field. */
static void field(line, k, out)
char *line;
int k;
char *out;
{
    char *p = line, *e;
    int n;
    for (; k > 1 && p; k--) {
        p = strchr(p, ',');
        if (p) p++;
    }
    if (!p) {
        *out = 0;
        return;
    }
    e = strchr(p, ',');
    n = e ? e - p : strlen(p);
    strncpy(out, p, n);
    out[n] = 0;
    chomp(out);
}

static int batch()
{
    FILE *jobs, *list, *out = 0;
    char job[LINE], folder[LINE], restart[LINE], listName[LINE], path[LINE], comp[LINE];
    char plot[LINE];
    char *dot;
    int d, n;
    jobs = fopen("BATCH.DAT", "r");
    if (!jobs) return 2;
    while (fgets(job, LINE, jobs)) {
        field(job, 1, folder);
        field(job, 2, restart);
        field(job, 5, listName);
        if (strcmp(restart, "RESTART.RES") != 0) return 3;
        strcpy(path, folder);
        strcat(path, listName);
        list = fopen(path, "r");
        if (!list) return 4;
        strcpy(path, folder);
        strcat(path, "CMP.AVG");
        if (!out) out = fopen(path, "w");
        if (!out) return 5;
        while (fgets(comp, LINE, list)) {
            chomp(comp);
            if (!comp[0]) continue;
            strcpy(plot, folder);
            strcat(plot, comp);
            dot = strrchr(plot, '.');
            if (dot && dot > baseName(plot)) *dot = 0;
            strcat(plot, ".P1");
            n = -1;
            for (d = '1'; d <= '9' && n < 0; d++) {
                plot[strlen(plot) - 1] = d;
                n = countCurves(plot);
            }
            if (n >= 0) section(out, plot, n);
        }
        fclose(list);
    }
    fclose(jobs);
    if (out) fclose(out);
    return 0;
}

int main(argc, argv)
int argc;
char **argv;
{
    readControl();
    if (argc > 1 && (strcmp(argv[1], "/B") == 0 || strcmp(argv[1], "/b") == 0)) return batch();
    return single();
}
