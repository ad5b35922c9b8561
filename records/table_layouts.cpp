// The two browse-table layouts; each deliverable is built with one of them.
#include "records/operations.h"

// roster_full: age and sex follow the column before them without a tab.
const table_layout table_layout_a = {
    "\n学号\t\t姓名\t年龄\t性别\t\t出生日期\t电话\t\t邮箱\t\t\t地址",
    "%-12lld", "\t%-8s", "%-9d", "%-12s", "\t%-10s", "\t%-11s", "\t%s", "\t%3s\n",
};

// roster_alt: every column after the first is led by a tab.
const table_layout table_layout_b = {
    "\n学号\t\t姓名\t年龄\t性别\t出生日期\t电话\t邮箱\t地址",
    "%-10lld", "\t%-10s", "\t%-8d", "\t%-8s", "\t%s", "\t%-11s", "\t%s", "\t%3s\n",
};
