-- A second zhaopin account whose texts are hostile (markup, script,
-- quotes, a backslash, U+2028): the outside-site pages must show them as
-- text. Account: user name zp<b>"x'\ / password Zp#hostile.
INSERT INTO web_site_account (id, site_type, member, username, password_salt, password_hash, account_valid,
                              download_resume, publish_job_position, surplus_job_position, surplus_resume) VALUES
 ('92000000-0000-4000-8000-000000000004', 2, NULL, 'zp<b>"x''\', '7c1e5a9d3b2f4068',
  '7134e2f997f10bb04ff638dc5369ba876c1064a8453d30bf7badcb9601fce247', '<script>window.bad=1</script> 末', '<i>9</i>', '1', '2', '3');
