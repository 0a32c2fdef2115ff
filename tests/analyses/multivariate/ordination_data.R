# Writes the community data sets of the correspondence-analysis tests as TSV files (first row the
# column names, first column the row names), from R's vegan package:
#   dune.tsv            Jongman, ter Braak & van Tongeren (1987): 20 meadows x 30 plant species,
#                       cover classes (vegan::dune).
#   varechem_varespec.tsv  Väre, Ohtonen & Oksanen (1995): 24 lichen pastures; the 14 soil
#                       variables of vegan::varechem followed by the cover of the 44 species of
#                       vegan::varespec. Al, P and K come last among the soil variables, so that
#                       they and the species form one block of columns (L:BF) for a selection.
# Run from the repository root: Rscript tests/analyses/multivariate/ordination_data.R
suppressMessages(library(vegan))
data(dune); data(varespec); data(varechem)
writeTsv <- function(x, file) {
    out <- cbind(rownames(x), x)
    colnames(out)[1] <- ""
    write.table(out, file, sep = "\t", quote = FALSE, row.names = FALSE)
}
writeTsv(dune, "tests/data/dune.tsv")
chem <- c("N", "Ca", "Mg", "S", "Fe", "Mn", "Zn", "Mo", "Baresoil", "Humdepth", "pH", "Al", "P", "K")
writeTsv(cbind(varechem[, chem], varespec), "tests/data/varechem_varespec.tsv")
