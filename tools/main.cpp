// kzcss: shows what the style-sheet filter makes of a CSS file or a host
// style list, by calling the library's entry points as a host does.
#include <map>
#include <string>

#include <CLI/CLI.hpp>

#include "commands.h"

// Declares the subcommands, lets the parser fill the option structs, then runs the chosen command,
// whose return value becomes the exit status.
int main(int argc, char** argv) {
  using namespace kztool;
  CLI::App app{
      "kzcss: convert between CSS style sheets and host style lists "
      "through the kzcss library.",
      "kzcss"};
  // Exactly one subcommand must be given; a bare kzcss is a parse error and ends in the usage
  // status below.
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 success, 1 the library refused the conversion, 2 bad "
      "command line, 3 a file could not be read or written, 4 malformed "
      "JSON or style list.\nFILE may be - for standard input.");

  // The parser keeps references to these fields and writes to them during parse, so each options
  // struct has to live in main until the command has run.
  ImportOptions import_options;
  CLI::App* import_cmd =
      app.add_subcommand("import",
                         "Convert CSS text to a style list and show it. UTF-16 files with a "
                         "byte-order mark are passed on as they are.");
  import_cmd->add_option("FILE", import_options.input, "CSS file, or - for standard input")
      ->required();
  // The option pointers are kept only so that --raw can name them as excluded below.
  CLI::Option* json_flag =
      import_cmd->add_flag("--json", import_options.json, "print the style list as JSON");
  CLI::Option* explain_flag = import_cmd->add_flag(
      "--explain", import_options.explain,
      "after the records, list every piece of the sheet the filter left out, as "
      "LINE:COL  reason  text under its rule's selectors, and count them by reason "
      "(with --json: as JSON objects)");
  // Combining --raw with --json or --explain is refused while parsing, because both shape printed
  // output and --raw prints none.
  import_cmd
      ->add_option("--raw", import_options.raw_output,
                   "write the result block, byte for byte, to OUT instead of printing")
      ->option_text("OUT")
      ->excludes(json_flag)
      ->excludes(explain_flag);

  ExportOptions export_options;
  CLI::App* export_cmd =
      app.add_subcommand("export",
                         "Convert a style list to CSS text. FILE holds either an export input "
                         "block as a host passes it, or a style list in the JSON form of "
                         "'import --json'.");
  export_cmd->add_option("FILE", export_options.input, "input file, or - for standard input")
      ->required();
  export_cmd
      ->add_option("-o,--output", export_options.output,
                   "write the CSS to OUT (replaced only when the export succeeds)")
      ->option_text("OUT");
  // Maps the words of the command line to the enum values stored in export_options.format. A new
  // format needs an entry here and in the option text below.
  const std::map<std::string, InputFormat> formats{
      {"auto", InputFormat::Auto}, {"raw", InputFormat::Raw}, {"json", InputFormat::Json}};
  export_cmd
      ->add_option("--input-format", export_options.format,
                   "auto (default: JSON when the file is text starting with [ or {), "
                   "raw or json")
      ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case).description(""))
      ->option_text("auto|raw|json");

  RoundtripOptions roundtrip_options;
  CLI::App* roundtrip_cmd =
      app.add_subcommand("roundtrip",
                         "Import CSS, hand the resulting records to export and print the "
                         "CSS: the style sheet as a host would keep it.");
  roundtrip_cmd->add_option("FILE", roundtrip_options.input, "CSS file, or - for standard input")
      ->required();
  roundtrip_cmd
      ->add_option("-o,--output", roundtrip_options.output,
                   "write the CSS to OUT (replaced only when the conversion succeeds)")
      ->option_text("OUT");
  roundtrip_cmd->footer(
      "The records go to export as a host keeps them: a field whose valid bit import "
      "left clear is the host's to fill, and the host's list type is 1 (no list), so "
      "every record whose paraValid bit 0x800 is clear gets listType 1. When export "
      "writes no rule, a line on standard error says why; the exit status is still 0.");

  PreviewOptions preview_options;
  CLI::App* preview_cmd =
      app.add_subcommand("preview",
                         "Import CSS and write one self-contained HTML page that draws each "
                         "style record the host receives as a card, with its values beside it.");
  preview_cmd->add_option("FILE", preview_options.input, "CSS file, or - for standard input")
      ->required();
  preview_cmd
      ->add_option("-o,--output", preview_options.output,
                   "write the page to PAGE.html instead of standard output")
      ->option_text("PAGE.html");

  bool info_json = false;
  CLI::App* info_cmd = app.add_subcommand("info", "Print the filter's capability record.");
  info_cmd->add_flag("--json", info_json, "print it as JSON");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Other parser exits that mean success also keep CLI11's own handling.
    if (e.get_exit_code() == 0) return app.exit(e);
    // CLI11 has its own number for each kind of error; they are folded into the single usage
    // status that the footer promises.
    ReportError(std::string(e.what()) + " (see kzcss --help)");
    return kExitUsage;
  }

  // One subcommand was required above, so one of these tests holds and their order does not
  // matter.
  if (import_cmd->parsed()) return RunImport(import_options);
  if (export_cmd->parsed()) return RunExport(export_options);
  if (roundtrip_cmd->parsed()) return RunRoundtrip(roundtrip_options);
  if (preview_cmd->parsed()) return RunPreview(preview_options);
  if (info_cmd->parsed()) return RunInfo(info_json);
  return kExitUsage;
}
