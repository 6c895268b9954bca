/* Writes the SVG libemf2svg makes of an enhanced metafile, for the reference renderings of
 * tests/tools/metafile_references.sh (librsvg then draws it): the library's own output, with
 * nothing of ours between.
 *
 *     cc -o emf2svg_reference emf2svg_reference.c -lemf2svg
 *     ./emf2svg_reference picture.emf > picture.svg
 */
#include <emf2svg.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s picture.emf\n", argv[0]);
        return 2;
    }
    FILE *in = fopen(argv[1], "rb");
    if (!in)
        return 1;
    fseek(in, 0, SEEK_END);
    const long size = ftell(in);
    fseek(in, 0, SEEK_SET);
    char *data = malloc((size_t)size);
    if (!data || fread(data, 1, (size_t)size, in) != (size_t)size)
        return 1;
    fclose(in);
    generatorOptions options = {0};
    char nameSpace[] = "";
    options.nameSpace = nameSpace;
    options.svgDelimiter = true;
    char *svg = NULL;
    size_t length = 0;
    if (!emf2svg(data, (size_t)size, &svg, &length, &options) || !svg)
        return 1;
    fwrite(svg, 1, length, stdout);
    free(svg);
    free(data);
    return 0;
}
