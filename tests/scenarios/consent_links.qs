# The two links of the first dialog open the package's own pages, or the
# pages under the configured web base address; the dialog stays open.
settle
wait 0.1
tap 45 28
tap 61 28
expect img yszc_btn_ok.png
print browser
#! has ^browser file:///.*/html/yszc/yszc_quilloratrace\.html$
#! has ^browser file:///.*/html/yhxy/yhxy_quilloratrace\.html$
#! run
#! settings {"web_base_url":"https://pages.example/"}
settle
wait 0.1
tap 45 28
tap 61 28
print browser
#> browser https://pages.example/html/yszc/yszc_quilloratrace.html
#> browser https://pages.example/html/yhxy/yhxy_quilloratrace.html
#! run
#! settings {"web_base_url":""}
settle
wait 0.1
tap 45 28
print browser
#! has ^browser file:///.*/html/yszc/yszc_quilloratrace\.html$
#! run
#! settings {"web_base_url":"HTTPS://pages.example"}
settle
wait 0.1
tap 61 28
print browser
#> browser https://pages.example/html/yhxy/yhxy_quilloratrace.html
